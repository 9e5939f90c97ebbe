// The generated space frame that whole-process benchmarks analyse: its JSON
// model written once into the benchmark's folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "companion/model/model_generator.h"
#include "support/temp_directory.h"

struct Frame {
    int storeys, bays;
};

// The frame's model with 30 load cases, written into dir when not there yet.
inline std::string ModelFile(const test::TempDirectory& dir, Frame frame)
{
    const std::string path = dir.File("frame.json");
    if (!std::filesystem::exists(path))
        std::ofstream(path) << GenerateModel({GeneratedKind::SpaceFrame, frame.storeys, frame.bays, 30}).dump(1);
    return path;
}
