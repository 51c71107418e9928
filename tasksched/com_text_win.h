// Owning wrappers for the COM text types: a BSTR and a VARIANT, freed on every path. A text
// that cannot be allocated leaves the wrapper not ok(); callers treat that like a failed COM
// call (E_OUTOFMEMORY) instead of letting anything throw.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

class ComBstr {
public:
    ComBstr() = default;
    // A null text becomes the empty text.
    explicit ComBstr(const wchar_t* text);
    ComBstr(const ComBstr&) = delete;
    ComBstr& operator=(const ComBstr&) = delete;
    ComBstr(ComBstr&& other) noexcept;
    ComBstr& operator=(ComBstr&& other) noexcept;
    ~ComBstr();

    BSTR get() const { return text_; }
    bool ok() const { return text_ != nullptr; }
    // Out-parameter of a getter; frees the old text first.
    BSTR* put();
    std::wstring text() const;

private:
    BSTR text_ = nullptr;
};

class ComVariant {
public:
    ComVariant(); // VT_EMPTY
    ComVariant(const ComVariant&) = delete;
    ComVariant& operator=(const ComVariant&) = delete;
    ~ComVariant();

    // A variant holding a text (VT_BSTR); not ok() when the text could not be allocated.
    static ComVariant Text(const wchar_t* text);

    const VARIANT& get() const { return value_; }
    bool ok() const { return ok_; }

private:
    ComVariant(ComVariant&& other) noexcept;

    VARIANT value_;
    bool ok_ = true;
};

// Calls a property setter with the text as a BSTR; a failed allocation gives E_OUTOFMEMORY.
template <typename Setter> HRESULT PutText(const wchar_t* text, Setter setter) {
    ComBstr value(text);
    if (!value.ok())
        return E_OUTOFMEMORY;
    return setter(value.get());
}
