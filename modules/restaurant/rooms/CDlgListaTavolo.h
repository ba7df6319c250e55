#pragma once
// The tables of a room, limited to a table state or not: one chosen (operation 6, GetIdSala
// and GetTavolo) or several (operation 7, GetTavoli in list order). Tables are not managed
// here: insert, modify, show and delete are off.
#include "framework/lists/CDorvoListDialog.h"
#include "data/restaurant/CDomainTavolo.h"
#include <QList>

class QComboBox;
class QPushButton;

class CDlgListaTavolo : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTavolo)
public:
    enum EColonna { eColSala = 0, eColTavolo = 1, eColPosti = 2, eColStato = 3 };

    explicit CDlgListaTavolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaTavolo() override;

    void SetSala(long sala) { m_lSala = sala; }
    void LockSala(bool lock) { m_bSalaBloccata = lock; }
    void SetStatoTavolo(long stato) { m_lStato = stato; }
    void LockStatoTavoli(bool lock) { m_bStatoBloccato = lock; }
    const QList<CDomainTavolo>& GetTavoli() const { return m_tavoli; }
    long GetIdSala() const { return m_lSalaScelta; }
    long GetTavolo() const { return m_lTavoloScelto; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventSelect() override;
    void OnEventMultiSelect() override;

    QComboBox* m_comboSala;
    QComboBox* m_comboStato;
    QPushButton* m_btnSala;
    QPushButton* m_btnStato;

private:
    void OnSalaCambiata();
    void OnStatoCambiato();
    void OnScegliSala();
    void OnScegliStato();
    void AggiungiTavolo(int row);

    long m_lSala = -1;
    long m_lStato = -1;
    bool m_bSalaBloccata = false;
    bool m_bStatoBloccato = false;
    long m_lSalaScelta = -1;
    long m_lTavoloScelto = -1;
    QList<CDomainTavolo> m_tavoli;
};
