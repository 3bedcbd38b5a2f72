// A fresh company database holds every declared file, and a record with a
// value of its own in every field comes back from it unchanged.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "suite/data/module_files.h"
#include "support/company_folder.h"

namespace {

using suite::data::FileKind;
using suite::data::ModuleFile;
using suite::data::moduleFiles;

// A value that no other field of the record holds and that is not the
// blank or zero a cleared record has.
rt::SqlValue distinctValue(const rt::FieldType& type, int index) {
    std::string digits;
    for (int i = 0; i < type.width; ++i) digits += char('1' + (index + i) % 9);
    switch (type.kind) {
    case rt::Kind::Byte: return rt::SqlValue::integer(1 + index % 254);
    case rt::Kind::Short: return rt::SqlValue::integer(-1000 - index);
    case rt::Kind::UShort: return rt::SqlValue::integer(60000 + index % 5000);
    case rt::Kind::Long: return rt::SqlValue::integer(-100000 - index);
    case rt::Kind::ULong: return rt::SqlValue::integer(4000000000LL + index);
    case rt::Kind::SReal: return rt::SqlValue::real(2.25 + index);
    case rt::Kind::Real: return rt::SqlValue::real(1.5 + index);
    case rt::Kind::Date: return rt::SqlValue::integer(80000 + index);
    case rt::Kind::Time: return rt::SqlValue::integer(360000 + index);
    case rt::Kind::Text: {
        std::string text;
        for (int i = 0; i < type.width; ++i) text += char('A' + (index + i) % 26);
        return rt::SqlValue::text(text);
    }
    case rt::Kind::Decimal: {
        std::string sign = index % 2 ? "-" : "";
        if (type.width <= 18) return rt::SqlValue::integer(std::stoll(sign + digits));
        int whole = type.width - type.places;
        return rt::SqlValue::text(sign + digits.substr(0, std::size_t(whole)) + "." + digits.substr(std::size_t(whole)));
    }
    }
    return {};
}

// Sets a field as the store loads it, through an SQLite statement that
// answers the value.
class FieldSetter {
public:
    FieldSetter() {
        sqlite3_open(":memory:", &db_);
        sqlite3_prepare_v2(db_, "SELECT ?1", -1, &statement_, nullptr);
    }
    ~FieldSetter() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    void set(const rt::FieldType& type, void* member, const rt::SqlValue& value) {
        sqlite3_reset(statement_);
        switch (value.type) {
        case rt::SqlValue::Type::Int: sqlite3_bind_int64(statement_, 1, value.i); break;
        case rt::SqlValue::Type::Real: sqlite3_bind_double(statement_, 1, value.d); break;
        case rt::SqlValue::Type::Text: sqlite3_bind_text(statement_, 1, value.s.c_str(), -1, SQLITE_TRANSIENT); break;
        case rt::SqlValue::Type::Null: sqlite3_bind_null(statement_, 1); break;
        }
        ASSERT_EQ(sqlite3_step(statement_), SQLITE_ROW);
        type.load(member, statement_, 0);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// A record of a declaration, freed with it.
struct Record {
    explicit Record(const rt::Declaration& d) : declaration(d), data(d.record().create()) {}
    ~Record() { declaration.record().destroy(data); }
    void* member(const rt::FieldDecl& field) const { return static_cast<char*>(data) + field.member; }
    const rt::Declaration& declaration;
    void* data;
};

TEST(DataRoundTrip, EveryFieldOfEveryFileComesBackAsWritten) {
    vlmtest::CompanyFolder dir;
    FieldSetter setter;
    int tables = 0;
    for (const ModuleFile& entry : moduleFiles()) {
        if (entry.kind != FileKind::Table) continue;
        ++tables;
        const rt::Declaration& d = *entry.declaration;
        Record written(d);
        rt::FileBase file(d, written.data, d.name(), d.prefix());
        ASSERT_EQ(file.CREATE(), 0) << d.name() << ": " << rt::FILEERRORCODE();
        ASSERT_EQ(file.OPEN(), 0) << d.name() << ": " << rt::FILEERRORCODE();
        for (std::size_t i = 0; i < d.fields().size(); ++i) {
            const rt::FieldDecl& field = d.fields()[i];
            setter.set(*field.type, written.member(field), distinctValue(*field.type, int(i)));
        }
        Record expected(d);
        d.record().copy(expected.data, written.data);
        ASSERT_EQ(file.ADD(), 0) << d.name() << ": " << rt::FILEERRORCODE();

        d.record().reset(written.data);
        ASSERT_EQ(file.SET(), 0) << d.name();
        ASSERT_EQ(file.NEXT(), 0) << d.name() << ": " << rt::FILEERRORCODE();
        EXPECT_EQ(file.RECORDS(), 1) << d.name();
        for (std::size_t i = 0; i < d.fields().size(); ++i) {
            const rt::FieldDecl& field = d.fields()[i];
            rt::SqlValue want = distinctValue(*field.type, int(i));
            EXPECT_EQ(field.type->store(expected.member(field)), want) << d.name() << " " << field.name << " (set)";
            EXPECT_EQ(field.type->store(written.member(field)), want) << d.name() << " " << field.name << " (read)";
        }
        EXPECT_EQ(file.CLOSE(), 0) << d.name();
    }
    EXPECT_GT(tables, 0);
}

}  // namespace
