#pragma once
// The operation a framework window was opened for. The opener sets it before the window is
// shown; the window decides from it what to load, what to store and how to title itself.

enum EDorvoWindowOperation : int {
    eOperationNone = 0,        // not set yet
    eOperationInsert = 1,      // insert a new record
    eOperationModify = 2,      // modify a record
    eOperationView = 3,        // view a record (read-only)
    eOperationNew = 4,         // insert a new record, treated exactly as eOperationInsert
    eOperationList = 5,        // list windows: browse
    eOperationSelect = 6,      // list windows: select one row
    eOperationMultiSelect = 7, // list windows: select many rows
};
