#include "classlib/record_copy.h"

namespace cl {

RecordCopy::RecordCopy(const rt::FileBase& file)
    : ops_(file.declaration().record()), data_(ops_.create()) {}

RecordCopy::~RecordCopy() { ops_.destroy(data_); }

void RecordCopy::takeFrom(const rt::FileBase& file) { ops_.copy(data_, file.recordData()); }

void RecordCopy::putInto(rt::FileBase& file) const { ops_.copy(file.recordData(), data_); }

}  // namespace cl
