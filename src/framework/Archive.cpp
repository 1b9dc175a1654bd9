/*
 * Reads and writes the archive format. Loading moves a cursor over a view of the caller's bytes,
 * storing appends to the caller's string, and each operation first checks the direction it needs.
 * Numbers are copied in machine order, and texts carry an escaped length and are converted between
 * UTF-8 and CP932. Classes and objects draw indices from one counter so later records can refer
 * back: storing maps each pointer to its index, and loading keeps an array whose positions are
 * those same indices. Every error goes through Fail, which throws a CArchiveException naming the
 * archive's file.
 */
#include "Archive.h"

#include <bit>
#include <cstring>

#include "support/TextEncoding.h"

static_assert(std::endian::native == std::endian::little,
              "the archive writes numbers in the machine's byte order, which must be little-endian");

namespace {

// Runs an object's Serialize one level deeper, so nesting stays bounded on damaged files.
class DepthGuard {
public:
    // The destructor undoes the increment even when Serialize throws, so m_objectDepth returns to
    // its earlier level.
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

}  // namespace

CArchive::CArchive(LoadTag, std::string_view data) : m_data(data) {}

CArchive::CArchive(StoreTag, std::string& sink) : m_sink(&sink) {}

void CArchive::Fail(CArchiveException::Cause cause, std::string detail) const {
    Fail(CArchiveException(cause, std::move(detail)));
}

void CArchive::Fail(CArchiveException error) const {
    // The file name is added at throw time, so a name set after construction still appears.
    error.setFileName(m_fileName);
    throw error;
}

void CArchive::NeedLoading() const {
    if (!IsLoading()) Fail(CArchiveException::writeOnly);
}

void CArchive::NeedStoring() const {
    if (!IsStoring()) Fail(CArchiveException::readOnly);
}

void CArchive::Append(const void* data, std::size_t size) {
    NeedStoring();
    m_sink->append(static_cast<const char*>(data), size);
}

void CArchive::Take(void* data, std::size_t size) {
    NeedLoading();
    // The size is checked before copying, so a short read consumes nothing and throws end of file.
    if (size > BytesLeft()) Fail(CArchiveException::endOfFile);
    std::memcpy(data, m_data.data() + m_position, size);
    m_position += size;
}

// Numbers are written in the machine's byte order, which the static_assert above pins to the
// file's.
#define TAMSEL_ARCHIVE_NUMBER(type)                  \
    CArchive& CArchive::operator<<(type value) {     \
        Append(&value, sizeof value);                \
        return *this;                                \
    }                                                \
    CArchive& CArchive::operator>>(type& value) {    \
        Take(&value, sizeof value);                  \
        return *this;                                \
    }
TAMSEL_ARCHIVE_NUMBER(std::uint8_t)
TAMSEL_ARCHIVE_NUMBER(std::int8_t)
TAMSEL_ARCHIVE_NUMBER(std::uint16_t)
TAMSEL_ARCHIVE_NUMBER(std::int16_t)
TAMSEL_ARCHIVE_NUMBER(std::uint32_t)
TAMSEL_ARCHIVE_NUMBER(std::int32_t)
TAMSEL_ARCHIVE_NUMBER(double)
#undef TAMSEL_ARCHIVE_NUMBER

void CArchive::Write(const void* data, std::size_t size) { Append(data, size); }

void CArchive::Read(void* data, std::size_t size) { Take(data, size); }

std::string CArchive::ReadBytes(std::size_t size) {
    NeedLoading();
    if (size > BytesLeft()) Fail(CArchiveException::endOfFile);
    // The bytes are copied out, so the result outlives the view.
    std::string bytes(m_data.substr(m_position, size));
    m_position += size;
    return bytes;
}

// Below 255 one byte; below 0xFFFE the byte 0xFF and a u16; otherwise 0xFF, 0xFFFF and a u32.
void CArchive::WriteStringLength(std::size_t length) {
    // For example, 300 is 0x12C and is written as FF 2C 01. The values 0xFF, 0xFFFE and 0xFFFF
    // cannot be plain lengths because the reader takes them as escapes: 0xFF as the marker, 0xFFFE
    // after it as UTF-16, and 0xFFFF as a following u32.
    if (length < 0xFF) {
        *this << static_cast<std::uint8_t>(length);
    } else if (length < 0xFFFE) {
        *this << std::uint8_t{0xFF} << static_cast<std::uint16_t>(length);
    } else {
        if (length > 0xFFFFFFFFu) Fail(CArchiveException::genericException, "string too long");
        *this << std::uint8_t{0xFF} << std::uint16_t{0xFFFF} << static_cast<std::uint32_t>(length);
    }
}

std::size_t CArchive::ReadStringLength(bool& utf16) {
    utf16 = false;
    std::uint8_t byteLength = 0;
    *this >> byteLength;
    // Any byte below the 0xFF escape is the length itself.
    if (byteLength < 0xFF) return byteLength;
    std::uint16_t wordLength = 0;
    *this >> wordLength;
    if (wordLength == 0xFFFE) {
        // The marker of UTF-16 text; the length in characters follows in the same escapes.
        utf16 = true;
        *this >> byteLength;
        if (byteLength < 0xFF) return byteLength;
        *this >> wordLength;
    }
    // In both the plain and the UTF-16 path, 0xFFFF in the word means a u32 length follows.
    if (wordLength < 0xFFFF) return wordLength;
    std::uint32_t longLength = 0;
    *this >> longLength;
    return longLength;
}

void CArchive::WriteRawString(std::string_view bytes) {
    NeedStoring();
    WriteStringLength(bytes.size());
    Append(bytes.data(), bytes.size());
}

std::string CArchive::ReadRawString() {
    NeedLoading();
    bool utf16 = false;
    std::size_t length = ReadStringLength(utf16);
    if (!utf16) return ReadBytes(length);
    // Comparing against half the bytes left rejects an oversized length before length * 2 is
    // formed, so the product cannot overflow and nothing large is allocated.
    if (length > BytesLeft() / 2) Fail(CArchiveException::endOfFile);
    // A kept field that arrived as UTF-16 is held in its CP932 form, like every other text.
    TextConversion text = Utf16LeToUtf8(ReadBytes(length * 2));
    if (!text.ok()) Fail(CArchiveException::genericException, "invalid UTF-16 text");
    TextConversion bytes = Utf8ToCp932(text.text);
    if (!bytes.ok()) Fail(CArchiveException::UnencodableText(text.text));
    return std::move(bytes.text);
}

CArchive& CArchive::operator<<(std::string_view text) {
    NeedStoring();
    // The conversion comes first, so a text CP932 cannot hold fails before any length byte is
    // written.
    TextConversion bytes = Utf8ToCp932(text);
    if (!bytes.ok()) Fail(CArchiveException::UnencodableText(std::string(text)));
    WriteRawString(bytes.text);
    return *this;
}

CArchive& CArchive::operator>>(std::string& text) {
    NeedLoading();
    bool utf16 = false;
    std::size_t length = ReadStringLength(utf16);
    // Reading accepts UTF-16 as well as CP932, while operator<< always writes CP932.
    if (utf16) {
        if (length > BytesLeft() / 2) Fail(CArchiveException::endOfFile);
        TextConversion converted = Utf16LeToUtf8(ReadBytes(length * 2));
        if (!converted.ok()) Fail(CArchiveException::genericException, "invalid UTF-16 text");
        text = std::move(converted.text);
    } else {
        TextConversion converted = Cp932ToUtf8(ReadBytes(length));
        if (!converted.ok()) Fail(CArchiveException::genericException, "invalid CP932 text");
        text = std::move(converted.text);
    }
    return *this;
}

void CArchive::WriteCount(std::size_t count) {
    // A plain u16 covers counts up to 0xFFFE; 70000 is written as FF FF followed by the u32
    // 0x00011170.
    if (count < 0xFFFF) {
        *this << static_cast<std::uint16_t>(count);
    } else {
        if (count > 0xFFFFFFFFu) Fail(CArchiveException::genericException, "count too large");
        *this << std::uint16_t{0xFFFF} << static_cast<std::uint32_t>(count);
    }
}

std::size_t CArchive::ReadCount(std::size_t minBytesPerElement) {
    std::uint16_t wordCount = 0;
    *this >> wordCount;
    std::size_t count = wordCount;
    if (wordCount == 0xFFFF) {
        std::uint32_t longCount = 0;
        *this >> longCount;
        count = longCount;
    }
    // For example, a count of 1000 with 4 bytes per element needs 4000 bytes left. Dividing
    // instead of multiplying cannot overflow, and a minimum of 0 skips the check.
    if (minBytesPerElement > 0 && count > BytesLeft() / minBytesPerElement) {
        Fail(CArchiveException::endOfFile,
             "count " + std::to_string(count) + " exceeds the data left");
    }
    return count;
}

void CArchive::WriteClassHeader(std::string_view className, std::uint32_t schema) {
    *this << className << (schema & ~VERSIONABLE_SCHEMA);
}

std::uint32_t CArchive::ReadClassHeader(std::string_view className, std::uint32_t lowest,
                                        std::uint32_t highest) {
    std::string name;
    std::uint32_t schema = 0;
    *this >> name >> schema;
    if (name != className) {
        Fail(CArchiveException::badClass,
             "expected " + std::string(className) + ", found \"" + name + "\"");
    }
    if (schema < lowest || schema > highest) {
        Fail(CArchiveException::BadSchema(std::string(className), schema, highest));
    }
    return schema;
}

std::uint32_t CArchive::NextMapIndex() {
    if (m_mapCount >= nMaxMapCount) Fail(CArchiveException::badIndex, "too many objects");
    // Index 0 belongs to the null object, so the count starts at 1, and classes and objects alike
    // take the next number.
    return m_mapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass) {
    NeedStoring();
    auto known = m_storeMap.find(runtimeClass);
    if (known != m_storeMap.end()) {
        std::uint32_t index = known->second;
        // Small indices fit a u16 that has the class bit 0x8000 set. Larger ones follow
        // wBigObjectTag as a u32 with dwBigClassTag set.
        if (index < wBigObjectTag) {
            *this << static_cast<std::uint16_t>(wClassTag | index);
        } else {
            *this << wBigObjectTag << (dwBigClassTag | index);
        }
        return;
    }
    std::string_view name = runtimeClass->m_lpszClassName;
    *this << wNewClassTag << static_cast<std::uint16_t>(runtimeClass->m_wSchema & 0xFFFF)
          << static_cast<std::uint16_t>(name.size());
    Append(name.data(), name.size());
    // The index is taken after the record is written, in the same order in which
    // ReadNewClassRecord counts it.
    m_storeMap.emplace(runtimeClass, NextMapIndex());
}

void CArchive::WriteObject(const CObject* object) {
    NeedStoring();
    if (object == nullptr) {
        *this << wNullTag;
        return;
    }
    auto known = m_storeMap.find(object);
    if (known != m_storeMap.end()) {
        std::uint32_t index = known->second;
        // Object references carry no class bit, which is how the reader tells them from class
        // references.
        if (index < wBigObjectTag) {
            *this << static_cast<std::uint16_t>(index);
        } else {
            *this << wBigObjectTag << index;
        }
        return;
    }
    const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    // Without a create function the loader could not rebuild the object, so such a class is
    // refused before anything is written.
    if (runtimeClass->m_pfnCreateObject == nullptr) {
        Fail(CArchiveException::badClass,
             std::string(runtimeClass->m_lpszClassName) + " is not serializable");
    }
    WriteClass(runtimeClass);
    // The object's index is taken before its data is written, just as ReadOwnedObject takes it
    // before calling Serialize; changing either order would shift every later index.
    m_storeMap.emplace(object, NextMapIndex());
    // Writing does not change the object; Serialize serves both directions.
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadNewClassRecord() {
    std::uint16_t schema = 0;
    std::uint16_t nameLength = 0;
    *this >> schema >> nameLength;
    // The limit is checked before ReadBytes, so a damaged length cannot ask for a long read.
    if (nameLength > nMaxClassNameLength) {
        Fail(CArchiveException::badClass, "class name of " + std::to_string(nameLength) + " bytes");
    }
    std::string name = ReadBytes(nameLength);
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    if (runtimeClass == nullptr || runtimeClass->m_pfnCreateObject == nullptr) {
        Fail(CArchiveException::badClass, "unknown class \"" + name + "\"");
    }
    // The stored schema is not checked here: each class reads its own header and decides.
    m_loadArray.push_back(LoadEntry{runtimeClass});
    // Keeps m_mapCount in step with m_loadArray, whose size is the next index.
    NextMapIndex();
    return runtimeClass;
}

const CRuntimeClass* CArchive::ReadClassOrObjectTag(std::uint32_t& objectTag) {
    NeedLoading();
    std::uint16_t tag = 0;
    *this >> tag;
    if (tag == wNewClassTag) return ReadNewClassRecord();
    std::uint32_t fullTag = 0;
    if (tag == wBigObjectTag) {
        *this >> fullTag;
    } else {
        // A short tag moves its class bit to the top of 32 bits: 0x8003 becomes 0x80000003, and
        // 0x0005 stays 5.
        fullTag = (static_cast<std::uint32_t>(tag & wClassTag) << 16) | (tag & ~wClassTag);
    }
    // Without the class bit the tag names an object, with 0 meaning null.
    if ((fullTag & dwBigClassTag) == 0) {
        objectTag = fullTag;
        return nullptr;
    }
    std::uint32_t index = fullTag & ~dwBigClassTag;
    // Index 0 and object entries hold a null class, so they are rejected along with indices past
    // the array.
    if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].runtimeClass == nullptr) {
        Fail(CArchiveException::badIndex, "class reference " + std::to_string(index));
    }
    return m_loadArray[index].runtimeClass;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected) {
    std::uint32_t objectTag = 0;
    const CRuntimeClass* runtimeClass = ReadClassOrObjectTag(objectTag);
    // An object tag, null included, is an error where a class must stand.
    if (runtimeClass == nullptr) Fail(CArchiveException::badIndex, "object where a class belongs");
    if (expected != nullptr && !runtimeClass->IsDerivedFrom(expected)) {
        Fail(CArchiveException::badClass, std::string(runtimeClass->m_lpszClassName) +
                                              " where " + expected->m_lpszClassName +
                                              " belongs");
    }
    return runtimeClass;
}

std::unique_ptr<CObject> CArchive::ReadOwnedObject(const CRuntimeClass* expected) {
    std::uint32_t objectTag = 0;
    const CRuntimeClass* runtimeClass = ReadClassOrObjectTag(objectTag);
    if (runtimeClass == nullptr) {
        if (objectTag == wNullTag) return nullptr;
        // A reference: fine in the format, but the object it names belongs to someone else.
        Fail(CArchiveException::badIndex,
             "reference to object " + std::to_string(objectTag) + " where a new object belongs");
    }
    if (expected != nullptr && !runtimeClass->IsDerivedFrom(expected)) {
        Fail(CArchiveException::badClass, std::string(runtimeClass->m_lpszClassName) +
                                              " where " + expected->m_lpszClassName +
                                              " belongs");
    }
    // The depth is checked before the object is created, so nesting stops at nMaxObjectDepth
    // levels.
    if (m_objectDepth >= nMaxObjectDepth) Fail(CArchiveException::genericException, "nested too deep");
    std::unique_ptr<CObject> object = runtimeClass->CreateObject();
    // The entry's null class makes any class reference to this index fail.
    m_loadArray.push_back(LoadEntry{nullptr});
    NextMapIndex();
    DepthGuard depth(m_objectDepth);
    object->Serialize(*this);
    return object;
}
