# The PDF kit: pages drawn with cairo over FreeType faces, documents edited
# with qpdf and signed with OpenSSL. GLOBAL so that tests and benchmarks can
# draw their own PDFs with the same libraries.
pkg_check_modules(PDF_KIT REQUIRED IMPORTED_TARGET GLOBAL libqpdf cairo cairo-ft freetype2 libcrypto)
target_link_libraries(vlm_kits PRIVATE PkgConfig::PDF_KIT)
target_compile_definitions(vlm_kits PRIVATE POINTERHOLDER_TRANSITION=4)  # qpdf: std::shared_ptr only
