#include "vlmap/frame/road/pdf_request.h"

namespace vlmap {

thread_local std::uint8_t PDFME = 0;

}  // namespace vlmap
