// vardo-print: what the programs sent to the printer, as a PDF to read and
// print.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "host/hardcopy/dot_matrix_printer.h"
#include "host/hardcopy/monospace_font.h"
#include "host/hardcopy/printed_pdf.h"
#include "host/hardcopy/sink_bytes.h"

namespace {

constexpr int Failure = 1;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Turns the bytes the VARDO programs sent to the printer into a PDF: text pages at 10 or 17\n"
                 "characters per inch, 66 lines to the 11-inch page, screen dumps at their dot pitch."};
    std::string sink, output;
    app.add_option("SINK", sink, "the printer output (PRINTER.PRN, or - for standard input)")->required();
    app.add_option("-o,--output", output, "the PDF file to write")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : Failure;
    }

    std::string bytes, error;
    if (!hardcopy::ReadSinkBytes(sink, bytes, error)) {
        std::cerr << "vardo-print: " << error << "\n";
        return Failure;
    }
    const hardcopy::PrintedOutput printed = hardcopy::PrintBytes(bytes);
    if (printed.unknown.count > 0)
        std::cerr << "vardo-print: warning: " << printed.unknown.count
                  << " control codes the printer does not know were ignored ("
                  << printed.unknown.Listed() << ")\n";
    if (!printed.truncation.empty())
        std::cerr << "vardo-print: warning: " << printed.truncation << "; what came before it is printed\n";
    if (printed.beyondLastSheet)
        std::cerr << "vardo-print: warning: nothing past sheet " << hardcopy::MaxSheets << " is drawn\n";
    if (printed.sheets.empty()) {
        std::cerr << "vardo-print: " << (sink == "-" ? "standard input" : sink) << " holds nothing that prints\n";
        return Failure;
    }
    bool written = false;
    {
        const hardcopy::MonospaceFont font;
        if (!font.Substitute().empty())
            std::cerr << "vardo-print: warning: DejaVu Sans Mono not found; " << font.Substitute() << " is used\n";
        written = hardcopy::WritePrintedPdf(printed, font, output, error);
    }
    hardcopy::ReleaseFontCaches();
    if (!written) {
        std::cerr << "vardo-print: " << error << "\n";
        return Failure;
    }
    return 0;
}
