/*
 * Implements the owning BSTR and VARIANT wrappers. Each one frees its value with SysFreeString or
 * VariantClear when it is replaced or destroyed. A move hands ownership over by nulling or
 * re-initialising the source, so only one owner ever frees it.
 */
#include "tasksched/com_text_win.h"

ComBstr::ComBstr(const wchar_t* text) : text_(SysAllocString(text ? text : L"")) {}

ComBstr::ComBstr(ComBstr&& other) noexcept : text_(other.text_) {
    other.text_ = nullptr;
}

ComBstr& ComBstr::operator=(ComBstr&& other) noexcept {
    if (this != &other) {
        SysFreeString(text_);
        text_ = other.text_;
        other.text_ = nullptr;
    }
    return *this;
}

ComBstr::~ComBstr() {
    SysFreeString(text_);
}

// Frees the held text before handing out its address, so a getter that writes a new BSTR into it
// leaks nothing.
BSTR* ComBstr::put() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
}

std::wstring ComBstr::text() const {
    return text_ ? std::wstring(text_, SysStringLen(text_)) : std::wstring();
}

ComVariant::ComVariant() {
    VariantInit(&value_);
}

// The source is re-initialised to VT_EMPTY, so its destructor's VariantClear leaves the moved
// value alone.
ComVariant::ComVariant(ComVariant&& other) noexcept : value_(other.value_), ok_(other.ok_) {
    VariantInit(&other.value_);
}

ComVariant::~ComVariant() {
    VariantClear(&value_);
}

ComVariant ComVariant::Text(const wchar_t* text) {
    ComVariant variant;
    variant.value_.vt = VT_BSTR;
    variant.value_.bstrVal = SysAllocString(text ? text : L"");
    variant.ok_ = variant.value_.bstrVal != nullptr;
    return variant;
}
