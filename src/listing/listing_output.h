// Where the printed listings go. The programs send them to printer 0; the
// command-line companion keeps them as text. The listings themselves know
// neither.
#pragma once

#include <string>

struct ListingOutput {
    // Takes the listing's bytes, control codes and line ends included;
    // with none set nothing is printed.
    void (*Text)(const std::string& text) = nullptr;
};

// Written by the programs' start-up and the tests' reset of all state (the
// printer), or by the companion.
extern ListingOutput Listing;

void ListText(const std::string& text);
