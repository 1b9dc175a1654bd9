// Small serializable classes that exercise the archive the way the model's classes do: a class
// header with schemas, texts, numbers and a collection of owned child objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Archive.h"

class CTestItem : public CObject {
    DECLARE_SERIAL(CTestItem)
public:
    static constexpr std::uint32_t kSchema = 2;  // schema 1 had no value

    std::string m_strName;
    std::int32_t m_nValue = -1;
    std::vector<std::unique_ptr<CTestItem>> m_children;

    void Serialize(CArchive& ar) override;
};

class CTestSpecialItem : public CTestItem {
    DECLARE_SERIAL(CTestSpecialItem)
public:
    double m_dExtra = 0.0;

    void Serialize(CArchive& ar) override;
};

class CTestOther : public CObject {
    DECLARE_SERIAL(CTestOther)
public:
    std::uint16_t m_wCode = 0;

    void Serialize(CArchive& ar) override;
};
