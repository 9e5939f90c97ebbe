// The program's own error numbers, reported through ReportError beside the
// I/O result codes of the file services, and the texts of both.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t ZeroLengthElement = 2000;
constexpr int16_t ManualFileMissing = 2001;
constexpr int16_t LoadedElementOutOfRange = 2002;
constexpr int16_t NodeOutOfRange = 2003;
constexpr int16_t CombinationRejected = 2004;
constexpr int16_t LoadDimensionsOutOfRange = 2005;
constexpr int16_t CoordinatesOutOfRange = 2006;
constexpr int16_t GraphicsCardMissing = 2007;
constexpr int16_t DataError = 2008;
constexpr int16_t AnalysisNotCarriedOut = 2009;
constexpr int16_t FileDoesNotExist = 2010;
constexpr int16_t DirectoryExists = 2011;
constexpr int16_t DirectoryDoesNotExist = 2012;
constexpr int16_t ZeroPropertyValue = 2013;
constexpr int16_t SectionFileMissing = 2014;
constexpr int16_t FileNameNotSpecified = 2015;
constexpr int16_t FontFileMissing = 2016;
constexpr int16_t WrongElementType = 2017;
constexpr int16_t PropertyNoOutOfRange = 2019;
constexpr int16_t ChoiceNotAvailable = 2020;
constexpr int16_t DuplicateNodeNo = 2022;
constexpr int16_t BoundaryNodeOutOfRange = 2023;
constexpr int16_t LoadedNodeOutOfRange = 2024;
constexpr int16_t HelpFileMissing = 2025;
constexpr int16_t NoCoordinates = 2026;
constexpr int16_t NoElements = 2027;
constexpr int16_t NoProperties = 2028;
constexpr int16_t NoBoundaryConditions = 2029;
constexpr int16_t NotEnoughMemory = 2032;
constexpr int16_t PivotIsZero = 2036;
constexpr int16_t IllConditioned = 2037;
constexpr int16_t BadlyConditioned = 2038;
constexpr int16_t FamilyNoOutOfRange = 2040;
constexpr int16_t InvalidFilename = 2041;
// Not in the message table: shown as "Error Code 999 ".
constexpr int16_t WindowStackError = 999;

// The text an error box shows on its second line for code, kept exactly as
// it stands, trailing blanks included.
std::string ErrorMessage(int16_t code);
