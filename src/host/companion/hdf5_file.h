// A new HDF5 file (the HDF5 library, libhdf5-dev) written once from start
// to end: groups, tables as one-dimensional compound datasets of integer
// then real fields, and attributes of text or an integer. The first failure
// is kept and everything after it is skipped; Close says whether the whole
// file was written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace companionhost {

class Hdf5File {
public:
    // The file at path, made new (an existing one is replaced).
    explicit Hdf5File(const std::string& path);
    ~Hdf5File();
    Hdf5File(const Hdf5File&) = delete;
    Hdf5File& operator=(const Hdf5File&) = delete;

    // A group at path ("results/1"), inside groups already made; its
    // members are listed in the order they are made.
    void AddGroup(const std::string& path);
    // Attributes of the group or dataset at path ("/" for the file): text
    // in UTF-8, a list of texts, a 64-bit integer.
    void SetText(const std::string& path, const std::string& name, const std::string& text);
    void SetTexts(const std::string& path, const std::string& name, const std::vector<std::string>& texts);
    void SetInteger(const std::string& path, const std::string& name, int64_t value);
    // A dataset of rows records, each the 64-bit integers named by
    // integerFields and then the doubles named by realFields, filled row by
    // row by fill.
    using RowFill = std::function<void(size_t row, int64_t* integers, double* reals)>;
    void AddTable(const std::string& path, const std::vector<std::string>& integerFields,
                  const std::vector<std::string>& realFields, size_t rows, const RowFill& fill);

    // Ends the file; true when all of it was written.
    bool Close();

private:
    int64_t file_ = -1;
    bool good_ = true;
};

}  // namespace companionhost
