#pragma once
// The form of one table of a room, used by the room plan: a new table of a room (number and
// seats, the free state) or the seats of a table (its room and number fixed).
#include "framework/dialogs/CDorvoFormDialog.h"

class QComboBox;
class QLineEdit;

class CDlgTavolo : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTavolo)
public:
    explicit CDlgTavolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgTavolo() override;

    void SetSala(long sala) { m_lSala = sala; }
    long GetSala() const { return m_lSala; }
    void LockSala(bool lock) { m_bSalaBloccata = lock; }
    void SetNumero(long numero) { m_strNumero = QString::number(numero); }
    void SetNumero(const QString& numero) { m_strNumero = numero; }
    long GetNumero() const { return m_strNumero.trimmed().toLong(); }
    long GetCoperti() const { return m_strCoperti.trimmed().toLong(); }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QComboBox* m_comboSala;
    QLineEdit* m_editNumero;
    QLineEdit* m_editCoperti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool Verifica();
    // The table stored through its domain object (added free, or its seats written).
    bool Salva(bool nuovo);

    long m_lSala = -1;
    bool m_bSalaBloccata = false;
    QString m_strNumero;
    QString m_strCoperti = QStringLiteral("0");
};
