// Printing 2,000 tagged lien waivers on PrintConditionalA to the PDF of the
// preview's "Generate PDF File", beside the plain way to the same pages in
// the same run: one prepared SQLite query of the waivers with their vendors
// and jobs, and cairo drawing each page's texts (title, captions, fields and
// the four paragraphs broken into lines at the form's width) straight into
// a PDF. Items per second are waivers per second; the ratio of the pair is
// the figure to watch.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>
#include <sqlite3.h>

#include "kits/pdf/font_faces.h"
#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/store/collation.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "support/module_company.h"
#include "support/preview_pdf.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/liens/services.h"
#include "vlmap/liens/waiver_texts.h"

namespace {

// Both the rows inserted below and the item counts of the two benchmarks come from this one
// number, so their rates stay comparable.
const int kWaivers = bench::sized(2000, 20);
// A fixed date, so the stored rows do not change with the day of the run. Check dates equal it and
// cutoff dates fall 0 to 29 days before it.
const rt::Date T = rt::DATE(6, 30, 2026);

using bench::check;
using bench::exec;
using bench::prepare;

class Company : public bench::ModuleCompany {
public:
    // Waiver 3 gets vendor 4, check 10003, amount 2800 (28.00), cutoff T - 3, job J4 and the
    // co-payee Smith Supply. The remainders keep vendor numbers within 1 to 200 and jobs within J1
    // to J50, so each waiver finds its vendor and job even at the small size.
    Company() : ModuleCompany("vlm-bench-lien-forms") {
        const std::string t = std::to_string(T);
        sqlite3* db = openDatabase();
        // SQLite keeps collations per connection, so they are registered here before the inserts
        // and again on the connection that LienForms_Sqlite opens.
        check(rt::registerCollations(db), db);
        exec(db, "BEGIN;" + bench::numbersUpTo(200) +
                     "INSERT INTO APVENDOR(VendorID, VendorName) SELECT i, 'Vendor ' || i || ' Supply' FROM n;" +
                     bench::numbersUpTo(50) +
                     "INSERT INTO JCHEADER(JobID, JobName, Address, City, State, Zip) SELECT 'J' || i, "
                     "'Riverside Clinic phase ' || i, i || '00 Main Street', 'Salem', 'OR', '97301' FROM n;" +
                     bench::numbersUpTo(kWaivers) +
                     "INSERT INTO APLIEN(RecordID, VendorID, CheckNumber, Amount, CheckDate, CutoffDate, JobID, "
                     "CurrentRun, CoPayee) SELECT i, i % 200 + 1, CAST(10000 + i AS TEXT), (i % 1000) * 100 + 2500, " +
                     t + ", " + t + " - i % 30, 'J' || (i % 50 + 1), 1, CASE WHEN i % 3 = 0 THEN 'Smith Supply' "
                     "ELSE '' END FROM n;"
                     "INSERT INTO SYSTEMS(COMPANYNAME, ADDRESS1, City, State, ZipCode) "
                     "VALUES ('Harbour Builders', '12 Dock Road', 'Portland', 'OR', '97201');"
                     "INSERT INTO APLIMITS(LimitID, Report, PayStatusOpen) VALUES (1, 'Lien Waivers', 1);"
                     "COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~Company() { vlmap::UnloadModule(); }
};

// The bench:: qualifier matters: it picks the shared template instead of calling this function
// again.
Company& company() { return bench::company<Company>(); }

void LienForms_PrintConditionalA(benchmark::State& state) {
    company().use();
    COMPANYNAME = "Harbour Builders";
    GLO.PRINTPREVIEW = 1;
    DECIMALVARIABLE = 1;
    // The tags are the RecordIDs 1 to kWaivers. They are queued once, outside the timed loop, so
    // the passes depend on PrintConditionalA leaving them in place.
    TAGQUE.free();
    for (int i = 1; i <= kWaivers; ++i) {
        TAGQUE.TAGQUE = i;
        TAGQUE.add();
    }
    const std::string pdf = (company().folder() / "Lien Release.pdf").string();
    for (auto _ : state) {
        // Last pass's PDF goes first; otherwise the exists() test below could succeed on an old
        // file.
        std::filesystem::remove(pdf);
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        // The script has to be complete before PrintConditionalA is called, since the calling
        // thread is then busy inside it until the report ends.
        bench::previewToPdf(script.window("Generating Report"), pdf);
        PrintConditionalA();
        if (!script.finished() || !std::filesystem::exists(pdf)) state.SkipWithError("the waivers' PDF was not written");
    }
    TAGQUE.free();
    state.SetItemsProcessed(state.iterations() * kWaivers);
}
BENCHMARK(LienForms_PrintConditionalA)->Unit(benchmark::kMillisecond)->Iterations(3);

// A point is 1/72 inch, so a thousandth of an inch is 0.072 points: 8500 gives 612, the page width
// used below.
double pt(int thousandths) { return thousandths * 0.072; }

// Straight cairo in the form's thousandths of an inch from the band's corner.
class Page {
public:
    // The context is borrowed: the caller destroys it, and must not do so while the Page is still
    // drawing.
    explicit Page(cairo_t* cr) : cr_(cr) {}
    // The font stays set in the cairo context until the next call, and paragraph() also measures
    // with it, so it must be chosen before any text.
    void font(bool bold, double size) {
        cairo_set_font_face(cr_, kits::pdf::fontFace("Liberation Serif", bold, false));
        cairo_set_font_size(cr_, size);
    }
    void text(int x, int y, const std::string& s) {
        // 1240 and 1104 move from the page's corner to the band's, and 160 more goes down to the
        // baseline, where cairo starts text. For text(10, 594) that is 1250 and 1858 thousandths,
        // or 90 and 133.776 points.
        cairo_move_to(cr_, pt(1240 + x), pt(1104 + y + 160));
        cairo_show_text(cr_, s.c_str());
    }
    // A paragraph broken into lines within `width`, one line every 167.
    void paragraph(int x, int y, int width, const std::string& s) {
        // Reading by words turns any run of spaces into one, so the double space joining the third
        // paragraph's two texts is not drawn.
        std::istringstream words(s);
        std::string line, word;
        auto fits = [&](const std::string& candidate) {
            cairo_text_extents_t e;
            cairo_text_extents(cr_, candidate.c_str(), &e);
            return e.x_advance <= pt(width);
        };
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The line is drawn only once the next word no longer fits, and that word opens the
            // next line. A single word wider than the width is kept whole on its own line, and the
            // empty test stops a blank line being drawn before it.
            if (!line.empty() && !fits(candidate)) {
                text(x, y, line);
                y += 167;
                line = word;
            } else {
                line = candidate;
            }
        }
        // The loop draws a line only when another word overflows it, so the last one is still
        // waiting here. Text without words draws nothing.
        if (!line.empty()) text(x, y, line);
    }

private:
    cairo_t* cr_;
};

// Cairo hands over the finished PDF bytes here and they are dropped, so this side pays for making
// the PDF but not for storing it.
cairo_status_t discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

void LienForms_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    // Amounts are whole cents, so 2600 prints as $26.00. The left joins would keep a waiver whose
    // vendor or job is absent, with NULL in those columns.
    sqlite3_stmt* rows = prepare(
        db, "SELECT v.VendorName, w.CoPayee, printf('$%,.2f', w.Amount / 100.0), w.CutoffDate, j.JobID, j.JobName, "
            "j.Address, j.City || ', ' || j.State || '  ' || j.Zip FROM APLIEN w LEFT JOIN APVENDOR v ON v.VendorID = "
            "w.VendorID LEFT JOIN JCHEADER j ON j.JobID = w.JobID WHERE w.CurrentRun = 1 ORDER BY w.RecordID");
    // From here on this name hides the function company(), which is why the database path is taken
    // above.
    const std::string company = "Harbour Builders";
    const std::string second = std::string(vlmap::waivertext::kProgressExtent) + company;
    const std::string third = std::string(vlmap::waivertext::kRetentionLimit) + "  " +
                              std::string(vlmap::waivertext::kVerifyPayment);
    const std::string fourth = vlmap::waivertext::Warranty("progress payment", "above referenced", true);
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(discard, nullptr, 612, 792);
        cairo_t* cr = cairo_create(surface);
        Page p(cr);
        // SQLite's text pointer does not outlive the next step, so the value is copied; NULL
        // becomes an empty string.
        auto column = [&](int c) {
            const unsigned char* text = sqlite3_column_text(rows, c);
            return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        };
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::string payee = column(0);
            if (!column(1).empty()) payee += " AND " + column(1);
            p.font(true, 12);
            p.text(1000, 10, "CONDITIONAL WAIVER AND RELEASE ON PROGRESS PAYMENT");
            p.font(true, 10);
            p.text(10, 594, "PROJECT:");
            p.text(1146, 594, column(5));
            p.text(10, 823, "JOB NUMBER:");
            p.text(1146, 823, column(4));
            p.text(2625, 1156, company);
            p.font(false, 10);
            p.text(-10, 1156, "On receipt by the undersigned of a check from");
            p.text(406, 1438, "In the sum of:");
            p.text(917, 1438, column(2));
            p.text(406, 1667, "Payable to:");
            p.text(1313, 1667, payee);
            p.paragraph(10, 1958, 5990, std::string(vlmap::waivertext::kReleaseOnEndorsement));
            p.text(0, 2885, "on the job site of:");
            p.text(2000, 2885, column(5));
            p.text(10, 3094, "located at:");
            p.text(2000, 3094, column(6));
            p.text(2000, 3260, column(7));
            p.paragraph(10, 3729, 5990, second);
            p.text(10, 4198, "Through the date of:");
            p.text(1219, 4198, rt::FORMAT(sqlite3_column_int(rows, 3), "@d1b"));
            p.paragraph(0, 4479, 5990, third);
            p.paragraph(0, 5000, 5990, fourth);
            p.text(10, 5906, "DATE: _______________________________________");
            p.text(10, 6281, "COMPANY:   __________________________________");
            p.text(0, 6635, "BY:  _________________________________________");
            p.text(10, 6990, "TITLE: _______________________________________");
            // Ends this waiver's page; without it the next row would be drawn over the same one.
            cairo_show_page(cr);
        }
        // Rewinds the prepared query so that the next pass reads from the first waiver again.
        sqlite3_reset(rows);
        cairo_destroy(cr);
        // Finishing writes out the rest of the PDF through discard, so that work falls inside the
        // timed pass.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is still open.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kWaivers);
}
BENCHMARK(LienForms_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
