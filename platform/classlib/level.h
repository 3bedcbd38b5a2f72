#pragma once
// What an operation of the class library answers.

namespace cl {

enum class Level : int {
    Benign = 0,  // done, or the user chose to go ahead
    Retry = 1,   // the user asked to try the failed operation again
    Cancel = 2,  // the user chose not to go on
    Notify = 5,  // not done; the user has been told (or, for a read, the end was reached)
};

}  // namespace cl
