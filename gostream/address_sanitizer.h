// Defines GO3DM_ADDRESS_SANITIZER when compiled with AddressSanitizer (gcc or clang).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define GO3DM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GO3DM_ADDRESS_SANITIZER 1
#endif
#endif
