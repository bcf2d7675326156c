/*
 * Copies an environment variable when constructed and puts it back when destroyed, so a test may
 * change or unset it in between.
 */
#pragma once

#include <cstdlib>
#include <string>

namespace quendric::test {

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : m_name(name) {
        // Copied because a later setenv may invalidate the pointer; null means unset, which
        // differs from empty.
        const char* value = std::getenv(name);
        m_had = value != nullptr;
        if (m_had) m_value = value;
    }
    ~SavedVariable() {
        if (m_had) setenv(m_name, m_value.c_str(), 1);
        else unsetenv(m_name);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    // Not copied: the name must outlive this object, as a literal does.
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

}  // namespace quendric::test
