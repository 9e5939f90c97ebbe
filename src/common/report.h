// How the engine, the job data and the devices tell the user of an error and
// of the progress of a check or an analysis, without knowing who answers:
// the programs answer with their error box and the lines of their windows,
// the command-line companion on standard error.
#pragma once

#include <cstdint>
#include <string>

enum class ErrorAnswer : uint8_t { Continue, Quit };

struct ErrorReport {
    int16_t Code = 0;     // a run-time I/O code or one of the program's own (error_codes.h)
    std::string Detail;   // what the error box shows under the message
    // The file the error happened on, where there is one. The error box does
    // not show it, as it never did; an answer on a terminal names it.
    std::string FileName;
};

// The steps a check or an analysis reports as it reaches them, in order.
enum class ProgressStep : uint8_t {
    CheckElementNodes,
    CheckElementLengths,
    CheckPropertyValues,
    CheckBoundaryConditions,
    CheckLoads,
    OpeningFiles,
    OrderingElements,
    ForwardElimination,
    BackSubstitution,
    ClosingFiles,
};

struct Reporter {
    // Tells the user of the error and returns the answer.
    ErrorAnswer (*Error)(const ErrorReport& report) = nullptr;
    // The step has begun (item 0) or reached the element or position item.
    void (*Progress)(ProgressStep step, int16_t item) = nullptr;
};

// Who answers the reports; written by the programs' start-up and the tests'
// reset of all state (the screen's answer), or by the companion. With no
// answer for errors installed, every error quits.
extern Reporter Report;

// Reports nothing for code 0; otherwise returns only when the answer is to
// continue: a quit ends the program through pc::ProgramEnd.
void ReportError(int16_t code, const std::string& detail, const std::string& fileName = {});
void ReportProgress(ProgressStep step, int16_t item = 0);
