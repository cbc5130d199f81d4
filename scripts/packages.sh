# Debian packages, shared by the run and test scripts.
build_packages=(g++ cmake make libsdl2-dev libpng-dev)
test_packages=("${build_packages[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format)
