#pragma once
// The form of a table state (STATO_TAVOLO): its upper-case description and the icon the room
// plan draws for it, chosen from the state icons. Its colour is not edited here.
#include "framework/reftables/CDlgTabella.h"

class QPushButton;

class CDlgStatoTavolo : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoTavolo)
public:
    explicit CDlgStatoTavolo(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return GetNumericId(); }
    long GetIcona() const { return m_lIcona; }

    QPushButton* m_btnIcona;

protected:
    void ReadRecord(CRecordset& rs) override;
    void WriteRecord(CRecordset& rs) override;

private:
    void OnIcona();
    void ShowIcon();

    // A new state takes the first icon until another is chosen.
    long m_lIcona = 0;
};
