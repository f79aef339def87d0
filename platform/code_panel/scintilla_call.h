#pragma once

#include <Qsci/qsciscintillabase.h>

#include <cstddef>
#include <cstdint>

namespace code_panel {

// Scintilla's ILoader (SCI_CREATELOADER), declared here in its published vtable order because QScintilla does
// not install Scintilla's own header. Kept at namespace scope: the compiler must not assume it knows every
// implementation and devirtualise the calls.
class ScintillaLoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;

protected:
    ~ScintillaLoader() = default;
};

// Scintilla's direct entry point: far cheaper than QsciScintillaBase::SendScintilla in loops, and its intptr_t
// result carries pointers on every 64-bit platform (long is 32 bits on Windows).
class ScintillaCall final {
public:
    explicit ScintillaCall(const QsciScintillaBase* editor)
        : fn_(reinterpret_cast<Fn>(editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTFUNCTION))),
          sci_(editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTPOINTER))
    {
    }

    bool valid() const { return fn_ && sci_; }

    std::intptr_t operator()(unsigned int message, std::uintptr_t w = 0, std::intptr_t l = 0) const
    {
        return fn_(sci_, message, w, l);
    }

private:
    using Fn = std::intptr_t (*)(void*, unsigned int, std::uintptr_t, std::intptr_t);
    Fn fn_;
    void* sci_;
};

}  // namespace code_panel
