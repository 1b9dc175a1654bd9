// Run-time classes: what the object archive needs to write an object's class and to create an
// object of a class it reads by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class CArchive;
class CObject;

// Classes that read older layouts of their own declare their schema with this flag.
inline constexpr std::uint32_t VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    const char* m_lpszClassName;
    std::uint32_t m_wSchema;  // with VERSIONABLE_SCHEMA where the class reads older layouts
    std::unique_ptr<CObject> (*m_pfnCreateObject)();  // null for classes that are not serializable
    const CRuntimeClass* m_pBaseClass;

    std::unique_ptr<CObject> CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The serializable class registered under `name`, or null.
    static const CRuntimeClass* FromName(std::string_view name);
    // Adds a class to the registry; a second class under a name already taken is refused.
    static bool Register(const CRuntimeClass* runtimeClass);
};

// Registers a class while the program's static objects are built.
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(const CRuntimeClass* runtimeClass);
};

class CObject {
public:
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

    static const CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// In the class body of a serializable class (public section follows).
#define DECLARE_SERIAL(class_name)                                     \
public:                                                                \
    static const CRuntimeClass* GetThisClass();                        \
    const CRuntimeClass* GetRuntimeClass() const override;             \
    static std::unique_ptr<CObject> CreateObject();                    \
                                                                       \
private:                                                               \
    static const CRuntimeClass class##class_name;                      \
                                                                       \
public:

// In the class's source file. The run-time class lives beside GetRuntimeClass, the first virtual
// function defined out of line, so whatever uses the class links the registration too.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                     \
    std::unique_ptr<CObject> class_name::CreateObject() {                                         \
        return std::make_unique<class_name>();                                                    \
    }                                                                                             \
    const CRuntimeClass class_name::class##class_name{#class_name, (schema),                      \
                                                      &class_name::CreateObject,                  \
                                                      base_class_name::GetThisClass()};           \
    const CRuntimeClass* class_name::GetThisClass() { return &class##class_name; }                \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return &class##class_name; }       \
    [[maybe_unused]] static const CRuntimeClassRegistration s_registration##class_name(       \
        class_name::GetThisClass());
