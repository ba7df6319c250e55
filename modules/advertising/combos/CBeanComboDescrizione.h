#pragma once
// What the combos of the advertising tables share: every row of one table, its DESCRIZIONE
// as the item's text and its ID as the item's data, in the order of DESCRIZIONE. A database
// error is shown in the framework's explained box and the items read before it stay.
#include "framework/autowindows/CBeanCombo.h"

class CRecordset;

class CBeanComboDescrizione : public CBeanComboLongData {
public:
    explicit CBeanComboDescrizione(CDatabase* database = nullptr);
    ~CBeanComboDescrizione() override;

protected:
    // Reads the table of TSet (a set binding m_ID and m_DESCRIZIONE).
    template <class TSet> void CaricaDescrizioni() {
        TSet set(GetDatabase());
        CaricaDescrizioni(set, set.m_ID, set.m_DESCRIZIONE);
    }

private:
    void CaricaDescrizioni(CRecordset& set, const long& id, const QString& descrizione);
};
