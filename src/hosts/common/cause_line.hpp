#pragma once

#include <functional>
#include <optional>
#include <string>

#include "machine/seam/clock.hpp"
#include "program/record/store_trouble.hpp"

namespace zuduzoze {

// The plain English line a terminal gets after a fatal report's copy: the cause and what to
// do, with the file and the system's reason where there is one. Without the program's name.
std::string fatalCauseLine(int code, const std::optional<StoreTrouble>& trouble,
                           const std::optional<ClockReading>& lastClockReading);

// The line after the break key's report: the program was broken off and waits for a key.
std::string breakCauseLine();

// How a host finds the line for a fatal code.
using CauseLineFor = std::function<std::string(int code)>;

}  // namespace zuduzoze
