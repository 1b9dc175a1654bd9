/*
 * Keeps the name-to-class registry that CRuntimeClassRegistration fills during static
 * initialization, and walks m_pBaseClass chains for kind checks. CObject's run-time class has no
 * factory and a null base, which ends the walk in IsDerivedFrom.
 */
#include "Object.h"

#include <map>
#include <string>

namespace {

// Function-local so that registrations from static objects in any order find it built.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry() {
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}

const CRuntimeClass classCObject{"CObject", 0xFFFF, nullptr, nullptr};

}  // namespace

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // A class counts as derived from itself, since the walk starts at this.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base) return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    auto& registry = Registry();
    auto found = registry.find(name);
    return found != registry.end() ? found->second : nullptr;
}

bool CRuntimeClass::Register(const CRuntimeClass* runtimeClass) {
    auto [it, inserted] = Registry().emplace(runtimeClass->m_lpszClassName, runtimeClass);
    // Registering the same class object twice succeeds; a different class under a name already
    // taken leaves the first entry in place and returns false.
    return inserted || it->second == runtimeClass;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* runtimeClass) {
    CRuntimeClass::Register(runtimeClass);
}

const CRuntimeClass* CObject::GetThisClass() { return &classCObject; }
const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
