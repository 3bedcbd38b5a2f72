#include "vlmap/frame/road/pdf_request.h"

namespace vlmap {

std::atomic<std::uint8_t> PDFME{0};

}  // namespace vlmap
