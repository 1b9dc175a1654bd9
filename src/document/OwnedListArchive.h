// Lists of owned archive objects as the project file writes them: a count, then each object
// with its class reference.
#pragma once

#include <memory>
#include <vector>

#include "framework/Archive.h"

template <typename T>
void ReadOwnedList(CArchive& ar, std::vector<std::unique_ptr<T>>& list, const char* missing) {
    // An object takes at least its two-byte tag.
    const std::size_t count = ar.ReadCount(2);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<T> object = ar.ReadOwned<T>();
        if (object == nullptr)
            ar.Fail(CArchiveException::genericException, missing);
        list.push_back(std::move(object));
    }
}

template <typename T>
void WriteOwnedList(CArchive& ar, const std::vector<std::unique_ptr<T>>& list) {
    ar.WriteCount(list.size());
    for (const auto& object : list)
        ar.WriteObject(object.get());
}
