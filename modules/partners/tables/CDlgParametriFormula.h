#pragma once
// Asks the values of the parameters that the formulas in use leave to the user. Each value
// shown is the one last given to that parameter (remembered per user), else the caller's; on
// OK the caller's map holds the values shown and they are remembered.
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <QMap>

class CDorvoListEditableCtrl;

class CDlgParametriFormula : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgParametriFormula)
public:
    using CParametri = QMap<QString, Decimal>;

    CDlgParametriFormula(QWidget* parent, CDatabase* database, CParametri& parameters);
    ~CDlgParametriFormula() override;

    bool OnEventPreLoad() override { return true; }
    bool OnEventLoad() override;
    bool OnEventOK() override;

    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    // The value of a text written with '.' and no grouping; false when it is no number.
    static bool LeggiValore(const QString& text, Decimal& value);

    CDorvoListEditableCtrl* m_List;

private:
    CParametri& m_Parametri;
};
