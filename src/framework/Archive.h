// The object archive: the binary format of the project file and of every record in it.
//
// The byte layout is the one the Windows program's framework writes, so files travel both ways:
// little-endian numbers; strings with a 1-byte length, 0xFF + u16, or 0xFF 0xFFFF + u32 (0xFFFE
// after the 0xFF marks UTF-16 text); counts as u16 with 0xFFFF + u32; objects as a class record
// or class reference followed by the object's own data, or as a reference to an object already
// written. Texts are UTF-8 in memory and code page 932 on disk.
//
// Reading never trusts the data: every length and count is checked against the bytes left before
// anything is allocated, and whatever does not fit ends in a CArchiveException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ArchiveException.h"
#include "Object.h"

class CArchive {
public:
    // Object tags of the format.
    static constexpr std::uint16_t wNullTag = 0;
    static constexpr std::uint16_t wNewClassTag = 0xFFFF;
    static constexpr std::uint16_t wClassTag = 0x8000;
    static constexpr std::uint16_t wBigObjectTag = 0x7FFF;
    static constexpr std::uint32_t dwBigClassTag = 0x80000000u;
    static constexpr std::uint32_t nMaxMapCount = 0x3FFFFFFEu;
    // Objects nested deeper than this are taken for damage rather than risk the stack.
    static constexpr int nMaxObjectDepth = 256;
    // A class name in a class record is at most this long.
    static constexpr std::size_t nMaxClassNameLength = 63;

    // The direction is spelled out at construction: `CArchive ar(CArchive::load, bytes)`.
    struct LoadTag {};
    struct StoreTag {};
    static constexpr LoadTag load{};
    static constexpr StoreTag store{};

    // An archive that reads `data`, which must outlive it.
    CArchive(LoadTag, std::string_view data);
    // An archive that appends what it writes to `sink`.
    CArchive(StoreTag, std::string& sink);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_sink == nullptr; }
    bool IsStoring() const { return m_sink != nullptr; }

    // Named in the texts of the errors this archive raises.
    void SetFileName(std::string fileName) { m_fileName = std::move(fileName); }
    const std::string& GetFileName() const { return m_fileName; }

    std::size_t BytesLeft() const { return m_data.size() - m_position; }
    bool AtEnd() const { return IsLoading() && BytesLeft() == 0; }

    // Raises the archive error `cause`, naming the archive's file.
    [[noreturn]] void Fail(CArchiveException::Cause cause, std::string detail = {}) const;
    [[noreturn]] void Fail(CArchiveException error) const;

    // Numbers.
    CArchive& operator<<(std::uint8_t value);
    CArchive& operator<<(std::int8_t value);
    CArchive& operator<<(std::uint16_t value);
    CArchive& operator<<(std::int16_t value);
    CArchive& operator<<(std::uint32_t value);
    CArchive& operator<<(std::int32_t value);
    CArchive& operator<<(double value);
    CArchive& operator>>(std::uint8_t& value);
    CArchive& operator>>(std::int8_t& value);
    CArchive& operator>>(std::uint16_t& value);
    CArchive& operator>>(std::int16_t& value);
    CArchive& operator>>(std::uint32_t& value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator>>(double& value);

    // Texts: UTF-8 here, CP932 in the file. A text with characters CP932 cannot hold is not
    // written; the archive raises an error that names it.
    CArchive& operator<<(std::string_view text);
    CArchive& operator<<(const std::string& text) { return *this << std::string_view(text); }
    CArchive& operator<<(const char* text) { return *this << std::string_view(text); }
    CArchive& operator>>(std::string& text);

    // A string field kept as the bytes it holds (reserved fields are written back as read).
    void WriteRawString(std::string_view bytes);
    std::string ReadRawString();

    // Raw byte blocks.
    void Write(const void* data, std::size_t size);
    void Read(void* data, std::size_t size);
    std::string ReadBytes(std::size_t size);

    // Element counts of collections. Reading checks the count against the bytes left, given the
    // fewest bytes one element can take.
    void WriteCount(std::size_t count);
    std::size_t ReadCount(std::size_t minBytesPerElement = 1);

    // The header every serializable class writes first: its class name and its schema number
    // (without the versionable flag).
    void WriteClassHeader(std::string_view className, std::uint32_t schema);
    // Reads a class header and returns the schema. A different class name raises bad class, a
    // schema outside [lowest, highest] bad schema.
    std::uint32_t ReadClassHeader(std::string_view className, std::uint32_t lowest,
                                  std::uint32_t highest);

    // Objects through the archive's object mechanism. An object written before becomes a
    // reference to it; null is written as the null tag.
    void WriteObject(const CObject* object);
    // Reads an object the caller will own: a new object of `expected` or a class derived from
    // it, or null. A reference to an object read before is an error here, since that object
    // already has an owner.
    std::unique_ptr<CObject> ReadOwnedObject(const CRuntimeClass* expected);
    template <class T>
    std::unique_ptr<T> ReadOwned() {
        return std::unique_ptr<T>(static_cast<T*>(ReadOwnedObject(T::GetThisClass()).release()));
    }

    void WriteClass(const CRuntimeClass* runtimeClass);
    // Reads a class record or class reference; throws bad class unless it is `expected` or
    // derived from it (any class when `expected` is null).
    const CRuntimeClass* ReadClass(const CRuntimeClass* expected);

private:
    // What a load index stands for: index 0 is the null object.
    struct LoadEntry {
        const CRuntimeClass* runtimeClass;  // set for classes, null for objects
    };

    void Append(const void* data, std::size_t size);
    void Take(void* data, std::size_t size);
    void NeedLoading() const;
    void NeedStoring() const;
    void WriteStringLength(std::size_t length);
    // Returns the length and whether the marker said UTF-16.
    std::size_t ReadStringLength(bool& utf16);
    std::uint32_t NextMapIndex();
    // Reads a tag; returns the class it names, or null for an object tag left in `objectTag`.
    const CRuntimeClass* ReadClassOrObjectTag(std::uint32_t& objectTag);
    const CRuntimeClass* ReadNewClassRecord();

    std::string_view m_data;
    std::size_t m_position = 0;
    std::string* m_sink = nullptr;
    std::string m_fileName;

    std::uint32_t m_mapCount = 1;  // one counter from 1, shared by classes and objects
    std::unordered_map<const void*, std::uint32_t> m_storeMap;  // class or object -> index
    std::vector<LoadEntry> m_loadArray{LoadEntry{nullptr}};
    int m_objectDepth = 0;
};
