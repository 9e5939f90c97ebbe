/*
 * Writes groups, attributes and tables of records to a new HDF5 file through the C library. The
 * first failure clears good_, after which the adding methods return at once, so a caller can make
 * its calls in a row and learn the outcome from Close. A group has to be added before anything is
 * put in it or attached to it. Short-lived library handles sit in Handle, while the file's own
 * stays in file_ until Close or the destructor.
 */
#include "host/companion/hdf5_file.h"

#include <cstring>
#include <type_traits>

#include <hdf5.h>

namespace companionhost {

static_assert(std::is_same_v<hid_t, int64_t>, "an HDF5 handle is kept as a 64-bit integer");

namespace {

// Each handle closed when its holder goes.
struct Handle {
    hid_t id;
    // HDF5 has a separate close function for each kind of handle, so the matching one is kept
    // beside the id.
    herr_t (*close)(hid_t);
    ~Handle()
    {
        // A negative id is a creation that failed, which leaves nothing to close.
        if (id >= 0) close(id);
    }
    bool Good() const { return id >= 0; }
};

Handle Utf8Text()
{
    // H5T_C_S1 is a predefined type that cannot be changed, so a copy is adjusted.
    Handle type{H5Tcopy(H5T_C_S1), H5Tclose};
    if (type.Good() && (H5Tset_size(type.id, H5T_VARIABLE) < 0 || H5Tset_cset(type.id, H5T_CSET_UTF8) < 0)) {
        H5Tclose(type.id);
        // Marks the type as failed for the caller and keeps the destructor from closing it again.
        type.id = -1;
    }
    return type;
}

}  // namespace

Hdf5File::Hdf5File(const std::string& path)
{
    // Failures are told by the caller in its own words, not printed by the
    // library on standard error.
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    // H5F_ACC_TRUNC empties a file that already exists at path.
    file_ = H5Fcreate(path.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    good_ = file_ >= 0;
}

Hdf5File::~Hdf5File()
{
    // The result of closing is lost here; only Close reports it.
    if (file_ >= 0) H5Fclose(file_);
}

void Hdf5File::AddGroup(const std::string& path)
{
    if (!good_) return;
    // Its members listed in the order they were made (h5py iterates so),
    // not by name, where 10 comes before 2.
    const Handle order{H5Pcreate(H5P_GROUP_CREATE), H5Pclose};
    // HDF5 accepts the index on creation order only together with the tracking.
    good_ = order.Good() && H5Pset_link_creation_order(order.id, H5P_CRT_ORDER_TRACKED | H5P_CRT_ORDER_INDEXED) >= 0;
    if (!good_) return;
    const Handle group{H5Gcreate2(file_, path.c_str(), H5P_DEFAULT, order.id, H5P_DEFAULT), H5Gclose};
    good_ = group.Good();
}

void Hdf5File::SetText(const std::string& path, const std::string& name, const std::string& text)
{
    if (!good_) return;
    const Handle type = Utf8Text();
    const Handle space{H5Screate(H5S_SCALAR), H5Sclose};
    // If the type or the space failed, -1 stands in for the attribute, so Good() is false and
    // nothing is written.
    const Handle attribute{type.Good() && space.Good() ? H5Acreate_by_name(file_, path.c_str(), name.c_str(), type.id, space.id,
                                                                           H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT)
                                                       : -1,
                           H5Aclose};
    // A variable-length string is written from the address of its pointer, and the text ends at
    // its first null character.
    const char* value = text.c_str();
    good_ = attribute.Good() && H5Awrite(attribute.id, type.id, &value) >= 0;
}

void Hdf5File::SetTexts(const std::string& path, const std::string& name, const std::vector<std::string>& texts)
{
    if (!good_) return;
    const Handle type = Utf8Text();
    const hsize_t count = texts.size();
    const Handle space{H5Screate_simple(1, &count, nullptr), H5Sclose};
    const Handle attribute{type.Good() && space.Good() ? H5Acreate_by_name(file_, path.c_str(), name.c_str(), type.id, space.id,
                                                                           H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT)
                                                       : -1,
                           H5Aclose};
    std::vector<const char*> values;
    // The pointers borrow from texts, which outlives the write.
    for (const std::string& text : texts) values.push_back(text.c_str());
    good_ = attribute.Good() && H5Awrite(attribute.id, type.id, values.data()) >= 0;
}

void Hdf5File::SetInteger(const std::string& path, const std::string& name, int64_t value)
{
    if (!good_) return;
    const Handle space{H5Screate(H5S_SCALAR), H5Sclose};
    // Stored as little-endian on any machine; H5Awrite converts from the native order.
    const Handle attribute{space.Good() ? H5Acreate_by_name(file_, path.c_str(), name.c_str(), H5T_STD_I64LE, space.id,
                                                            H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT)
                                        : -1,
                           H5Aclose};
    good_ = attribute.Good() && H5Awrite(attribute.id, H5T_NATIVE_INT64, &value) >= 0;
}

void Hdf5File::AddTable(const std::string& path, const std::vector<std::string>& integerFields,
                        const std::vector<std::string>& realFields, size_t rows, const RowFill& fill)
{
    if (!good_) return;
    const size_t integers = integerFields.size(), reals = realFields.size();
    // Records are packed, integers first: 2 integers and 3 reals take 40 bytes, and the second
    // real starts at byte 24.
    const size_t recordSize = sizeof(int64_t) * integers + sizeof(double) * reals;
    const Handle memoryType{H5Tcreate(H5T_COMPOUND, recordSize), H5Tclose};
    good_ = memoryType.Good();
    for (size_t i = 0; good_ && i < integers; ++i)
        good_ = H5Tinsert(memoryType.id, integerFields[i].c_str(), sizeof(int64_t) * i, H5T_NATIVE_INT64) >= 0;
    for (size_t i = 0; good_ && i < reals; ++i)
        good_ = H5Tinsert(memoryType.id, realFields[i].c_str(), sizeof(int64_t) * integers + sizeof(double) * i,
                          H5T_NATIVE_DOUBLE) >= 0;
    if (!good_) return;
    const hsize_t count = rows;
    const Handle space{H5Screate_simple(1, &count, nullptr), H5Sclose};
    const Handle dataset{space.Good() ? H5Dcreate2(file_, path.c_str(), memoryType.id, space.id, H5P_DEFAULT, H5P_DEFAULT,
                                                   H5P_DEFAULT)
                                      : -1,
                         H5Dclose};
    if (!(good_ = dataset.Good())) return;
    // The whole table is built in memory and written at once: 1000 rows of 40 bytes need 40000
    // bytes.
    std::vector<unsigned char> records(rows * recordSize);
    // These two buffers serve every row, so a value that fill leaves unset keeps what the row
    // before had.
    std::vector<int64_t> integerValues(integers);
    std::vector<double> realValues(reals);
    for (size_t row = 0; row < rows; ++row) {
        fill(row, integerValues.data(), realValues.data());
        unsigned char* record = records.data() + row * recordSize;
        std::memcpy(record, integerValues.data(), sizeof(int64_t) * integers);
        std::memcpy(record + sizeof(int64_t) * integers, realValues.data(), sizeof(double) * reals);
    }
    // With no rows the empty dataset remains, its fields defined, and there is nothing to write.
    good_ = rows == 0 || H5Dwrite(dataset.id, memoryType.id, H5S_ALL, H5S_ALL, H5P_DEFAULT, records.data()) >= 0;
}

bool Hdf5File::Close()
{
    if (file_ >= 0) {
        // H5Fclose stands first so that the file is closed even after an earlier failure, and a
        // failed close counts as a failure too.
        good_ = H5Fclose(file_) >= 0 && good_;
        // Neither the destructor nor a second Close closes the file again.
        file_ = -1;
    }
    return good_;
}

}  // namespace companionhost
