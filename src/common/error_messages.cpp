// The texts of the run-time I/O codes and of the program's own error numbers.
#include <array>
#include <string_view>

#include "common/error_codes.h"

namespace {

struct ErrorText {
    int16_t code;
    std::string_view text;
};

// The texts are shown exactly as they stand, trailing blanks included.
constexpr auto ErrorTexts = std::to_array<ErrorText>({
    {2, "File not found "},
    {3, "Path not found "},
    {4, "Too many files open "},
    {5, "File access denied "},
    {6, "Invalid file handle "},
    {12, "Invalid file access code "},
    {15, "Invalid drive number "},
    {16, "Cannot delete directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not opened"},
    {104, "File write only"},
    {105, "File read only"},
    {106, "Invalid numeric format"},
    {2000, "Zero length Element"},
    {2001, "Manual file missing"},
    {2002, "Loaded element out of range"},
    {2003, "Node out of range"},
    {2004, "Load case combination error"},
    {2005, "Load dimensions out of range"},
    {2006, "Co-ordinates out of range"},
    {2007, "Graphics card does not exist"},
    {2008, "Data error"},
    {2009, "Analysis not carried out"},
    {2010, "File does not exist"},
    {2011, "Directory already exists"},
    {2012, "Directory does not exist"},
    {2013, "Zero property value"},
    {2014, "Cant find specified Section file"},
    {2015, "File name not specified"},
    {2016, "Graphics Font file missing"},
    {2017, "Wrong element type in file"},
    {2018, "Co-ordinate file missing"},
    {2019, "Property No out of range"},
    {2020, "Choice not available"},
    {2021, "Element file missing"},
    {2022, "Duplicate Node No"},
    {2023, "Boundary node out of range"},
    {2024, "Loaded node out of range"},
    {2025, "Help File missing"},
    {2026, "No Co-ordinates specified"},
    {2027, "No Elements specified"},
    {2028, "No Properties specified"},
    {2029, "No Boundary Conditions specified"},
    {2030, "No Element Loads specified"},
    {2031, "No Node Loads specified"},
    {2032, "Not enough memory for solution"},
    {2033, "Too many load cases"},
    {2034, "Invalid coefficients"},
    {2035, "Equation length error"},
    {2036, "Pivot is zero"},
    {2037, "Ill conditioned matrix"},
    {2038, "Badly conditioned matrix"},
    {2040, "Family No out of range"},
    {2041, "Invalid filename"},
});

}  // namespace

std::string ErrorMessage(int16_t code)
{
    for (const ErrorText& entry : ErrorTexts)
        if (entry.code == code)
            return std::string(entry.text);
    return "Error Code " + std::to_string(code) + " ";
}
