/*
 * Hands control to the page's run and returns its status.
 */
#include "hosts/web/page_run.hpp"

int main() {
    return zuduzoze::web::runPage();
}
