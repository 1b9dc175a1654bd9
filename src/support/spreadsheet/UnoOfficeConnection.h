// The UNO references behind a COfficeProcess; seen only by the backend's own sources.
#pragma once

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "support/spreadsheet/OfficeProcess.h"

struct COfficeProcess::CConnection {
    css::uno::Reference<css::bridge::XBridge> m_xBridge;
    css::uno::Reference<css::uno::XComponentContext> m_xContext;  // the office's
    css::uno::Reference<css::frame::XDesktop2> m_xDesktop;
};

// UTF-8 <-> UNO strings, independent of the process's locale.
inline rtl::OUString ToOUString(const std::string& text) {
    return rtl::OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}
inline std::string ToUtf8(const rtl::OUString& text) {
    rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(bytes.getStr(), static_cast<std::size_t>(bytes.getLength()));
}

// A file URL for an absolute path: its UTF-8 bytes, percent-encoded where URLs need it.
std::string FileUrlFromPath(const std::string& absolutePath);
