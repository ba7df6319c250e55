#pragma once
// The "Scadenzario" page of a warehouse causal: whether a new document makes payment-schedule
// entries, of which kind and for which party. The radio buttons are enabled only while the
// check is set. The causal dialog reads and writes the values; the page stores nothing.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QList>

class QAbstractButton;
class QCheckBox;

class CChildCausaleScadenzario : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildCausaleScadenzario)
public:
    enum { IDD = 8301 };

    CChildCausaleScadenzario(QWidget* parent, CDatabase* database);
    ~CChildCausaleScadenzario() override;

    void SetScadenzario(int check) { m_nScadenzario = check; }
    int GetScadenzario() const { return m_nScadenzario; }
    // Radio indexes: 0 first button, 1 second, 2 third.
    void SetAttivo(int index) { m_nAttivo = index; }
    int GetAttivo() const { return m_nAttivo; }
    void SetSoggetto(int index) { m_nSoggetto = index; }
    int GetSoggetto() const { return m_nSoggetto; }

    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }
    void OnScadenzario();

    QCheckBox* m_chkScadenzario;
    QList<QAbstractButton*> m_radioAttivo;
    QList<QAbstractButton*> m_radioSoggetto;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_nScadenzario = 0;
    int m_nAttivo = 2;
    int m_nSoggetto = 2;
};
