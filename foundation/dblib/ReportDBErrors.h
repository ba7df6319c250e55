#pragma once
// How a domain object runs a step that reads or writes the database when its errors are the
// object's to report: the step's answer, or, when the database fails, the error shown in a
// warning box (CDomainClass::AfxMessageBox) and false.
#include "dblib/CDomainClass.h"
#include "platform/CDBException.h"

template <typename Step>
bool ReportDBErrors(Step step) {
    try {
        return step();
    } catch (const CDBException& e) {
        CDomainClass::AfxMessageBox(e);
        return false;
    }
}
