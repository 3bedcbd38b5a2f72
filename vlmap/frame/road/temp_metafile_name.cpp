#include "vlmap/frame/road/temp_metafile_name.h"

#include "runtime/report/page_files.h"

namespace vlmap {

std::string MakeTempMetafileName(int pageNumber) { return rt::makeTempPageFile(pageNumber); }

}  // namespace vlmap
