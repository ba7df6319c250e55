#pragma once
// The chart selector: the charts of accounts of one company (the logged-in user's until set),
// year and description, "..." opening the list of charts to choose one. And the plain combo of
// a company's charts, which finds the chart of a year while it loads.
//
// The current chart is the chart of the company whose year is the clock's; with two such
// charts the lowest ID, so that the same one is always taken.
#include "framework/autowindows/CBeanCombo.h"
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectPianoDeiConti : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectPianoDeiConti)
public:
    explicit CChildComboSelectPianoDeiConti(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The company whose charts are listed from the next load.
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    // Year and description of a loaded chart; empty when the combo does not hold it.
    QString GetAnno(long id) const { return GetLBText(FindItem(id), 0); }
    QString GetDescrizione(long id) const { return GetLBText(FindItem(id), 1); }
    // The year of the selected chart; -1 without one (or after a database error, shown).
    long GetAnnoDaID();
    // Selects (without showing) the company's chart of the year; its id, -1 when none.
    long SetIDDaAnno(long anno);
    // Selects and shows the company's chart of the current year (-1 when none); no listener hears it.
    void SelectCurrent();
    // "pianoDeiContiCorrente": SelectCurrent.
    void SetVirtualProperty(const QString& name, void* value) override;

    // The year of the clock; -1 when it cannot be read.
    static long AnnoCorrente();
    // The lowest ID of the company's charts of the year; -1 when none. Database errors pass.
    static long PianoDellAnno(CDatabase* database, long idSocieta, long anno);

protected:
    QString OnEventQueryWhere() override;
    void OnEventClickSelect() override;

private:
    long m_lIdSocieta;
};

class CBeanComboPianoDeiConti : public CBeanComboLongData {
public:
    explicit CBeanComboPianoDeiConti(CDatabase* database = nullptr);

    void SetIdSocieta(const long& id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    void SetAnno(const long& anno) { m_lAnno = anno; }
    long GetAnno() const { return m_lAnno; }
    // The chart of the year found by the last load; -1 when none.
    long GetDefaultID() const { return m_lDefaultID; }
    // Holds and selects the chart of the year; the result of Seleziona.
    int SelezionaDefault();
    // The year of the held chart; -1 without one.
    long GetAnnoDaID();
    // Holds the company's chart of the year; its id, -1 when none.
    long SetIDDaAnno(long anno);

protected:
    void CaricaElementi() override;

private:
    long m_lIdSocieta = -1;
    long m_lAnno = -1;
    long m_lDefaultID = -1;
};
