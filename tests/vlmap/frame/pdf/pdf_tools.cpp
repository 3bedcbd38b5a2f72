#include "pdf_tools.h"

#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdio>
#include <sstream>
#include <regex>
#include <stdexcept>

namespace pdftest {

void writePdf(const std::string& path, const std::vector<std::string>& pageTexts) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    for (const std::string& text : pageTexts) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 14);
        cairo_move_to(cr, 72, 72);
        cairo_show_text(cr, text.c_str());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void writePng(const std::string& path, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 1, 1, width - 2, height - 2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

void writeCertificate(const std::string& path, const std::string& password, const std::string& name) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 365);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(name.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(cert, subject);
    X509_sign(cert, key, EVP_sha256());
    PKCS12* p12 = PKCS12_create(password.c_str(), name.c_str(), key, cert, nullptr, 0, 0, 0, 0, 0);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!p12 || !f) throw std::runtime_error("cannot write the certificate");
    i2d_PKCS12_fp(f, p12);
    std::fclose(f);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(key);
}

std::string pageText(const std::string& pdf, int page, const std::string& password) {
    std::vector<std::string> args{"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page)};
    if (!password.empty()) args.insert(args.end(), {"-upw", password});
    args.insert(args.end(), {pdf, "-"});
    const ToolRun run = runTool(args);
    if (run.status != 0) return "<pdftotext failed: " + run.output + ">";
    std::string squeezed = std::regex_replace(run.output, std::regex("[\\s\\f]+"), " ");
    if (!squeezed.empty() && squeezed.front() == ' ') squeezed.erase(0, 1);
    if (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    return squeezed;
}

std::string infoValue(const std::string& pdf, const std::string& key) {
    const std::string output = "\n" + runTool({"pdfinfo", pdf}).output;
    const std::size_t at = output.find("\n" + key + ":");
    if (at == std::string::npos) return "<no " + key + ">";
    const std::size_t from = output.find_first_not_of(' ', at + key.size() + 2);
    return output.substr(from, output.find('\n', from) - from);
}

void expectFontsEmbedded(const std::string& pdf) {
    const ToolRun run = runTool({"pdffonts", pdf});
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    std::string header, rule, line;
    std::getline(lines, header);
    std::getline(lines, rule);
    const std::size_t emb = header.find("emb");
    ASSERT_NE(emb, std::string::npos) << run.output;
    int fonts = 0;
    while (std::getline(lines, line)) {
        if (line.size() < emb + 3) continue;
        ++fonts;
        EXPECT_EQ(line.substr(emb, 3), "yes") << line;
    }
    EXPECT_GT(fonts, 0);
}

int pageCount(const std::string& pdf) {
    const ToolRun run = runTool({"qpdf", "--show-npages", pdf});
    return run.status == 0 ? std::stoi(run.output) : -1;
}

}  // namespace pdftest

namespace pdftest {

std::vector<Word> pageWords(const std::string& pdf, int page) {
    const ToolRun run = runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
    static const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> found;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), word); it != std::sregex_iterator(); ++it)
        found.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return found;
}

}  // namespace pdftest
