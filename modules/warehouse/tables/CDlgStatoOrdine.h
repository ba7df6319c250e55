#pragma once
// The form of an order state (STATO_ORDINE): its name, its icon chosen from the state icons,
// and the five answers that say what the state means, each a group of radio buttons.
#include "framework/reftables/CDlgTabella.h"
#include <QList>

class QAbstractButton;
class QPushButton;

class CDlgStatoOrdine : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoOrdine)
public:
    explicit CDlgStatoOrdine(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return GetNumericId(); }
    const QString& GetNome() const { return m_strNome = Value(QStringLiteral("NOME")); }
    long GetIcona() const { return m_lIcona; }

    bool OnEventPreLoad() override;
    bool CheckFields() override;

    QPushButton* m_btnIcona;
    // The groups in the order of the form: progress, recipient's answer, sending, sender's
    // acceptance, open or closed.
    QList<QList<QAbstractButton*>> m_groups;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ReadRecord(CRecordset& rs) override;
    void WriteRecord(CRecordset& rs) override;

private:
    void OnSoIcona();
    void ShowIcon();

    mutable QString m_strNome;
    // The chosen radio of each group (-1 none), in the order of m_groups.
    int m_choices[5] = {-1, -1, -1, -1, -1};
    long m_lIcona = -1;
};
