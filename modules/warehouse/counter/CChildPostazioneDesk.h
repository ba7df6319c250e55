#pragma once
// The workstation pane of the counter screens: this PC's workstation (found by its station
// key), the operator, the sale's date, the counter causal, and the series and next number of
// the document the sale will make.
#include "framework/dialogs/CDorvoChildDialog.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include <QDate>
#include <functional>
#include <memory>

class CBeanComboCausaleMagazzino;
class CExtComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;

class CChildPostazioneDesk : public CDorvoChildDialog {
    Q_OBJECT
public:
    enum { IDD = 8013 };
    static constexpr int IDC_POSTAZIONE = 8795;
    static constexpr int IDC_OPERATORE = 8899;
    static constexpr int IDC_CAUSALE = 8796;
    static constexpr int IDC_DATA = 8885;
    static constexpr int IDC_SERIE = 8908;
    static constexpr int IDC_NUMERO = 8897;
    static constexpr int IDC_MENU_OPERATORE = 9971;
    static constexpr UINT ID_BLOCCA_SESSIONE = 20620;
    static constexpr UINT ID_CAMBIA_UTENTE = 1031;

    CChildPostazioneDesk(CDatabase* database, QWidget* parent = nullptr);
    ~CChildPostazioneDesk() override;

    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }
    int GetIdModulo() const { return m_nIdModulo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }

    // Finds this PC's workstation by its station key; false (and said) when there is none.
    bool VerificaPostazione();
    // Reads this PC's workstation again (its devices changed in its form meanwhile), keeping
    // the sale's series and number.
    void RileggiDispositivi();
    // The series and the next number for the date, the workstation and the causal.
    void AggiornaSerieNumero();
    // The causal chosen in the combo, loaded, with its sound and the numbering.
    void OnCausaleCambiata();
    // The operator menu (owned by the caller) and its commands.
    QMenu* CreaMenuOperatore(QWidget* parent);
    void ComandoOperatore(UINT id);

    const QString& GetPostazione() const { return m_strPostazione; }
    const QString& GetSerie() const { return m_strSerie; }
    const QString& GetNumero() const { return m_strNumero; }
    const QString& GetProgressivo() const { return m_strProgressivo; }
    const QString& GetStampanteRicevute() const { return m_strStampanteRicevute; }
    const QString& GetStampanteFiscale() const { return m_strStampanteFiscale; }
    int GetPorta() const { return m_nPorta; }
    // The fiscal printer's parameters (PARAMETRI), for its driver.
    const QString& GetParametri() const { return m_strParametri; }
    const QString& GetCustomerDisplay() const { return m_strCustomerDisplay; }
    const QString& GetCustomerDisplayParametri() const { return m_strCustomerDisplayParametri; }
    const QString& GetOperatore() const { return m_strOperatore; }
    long GetIdOperatore() const { return m_lIdOperatore; }
    QDate GetData() const;
    void SetData(const QDate& data);
    const CDomainCausaleMagazzino& GetCausale() const { return m_causale; }
    long GetIdCausale() const;
    CBeanComboCausaleMagazzino& GetComboCausale() { return *m_beanCausale; }
    // Selects a causal of the combo by its key and applies it.
    void SelezionaCausale(long id);

    void SetRitornoFocus(std::function<void()> f) { m_ritornoFocus = std::move(f); }

private:
    // This PC's workstation, name and devices, into the members; false when there is none.
    bool LeggiPostazione();
    void MostraCampi();
    void CercaProgressivo(bool numero);
    void RitornaFocus();

    int m_nIdModulo = -1;
    QString m_strSerie;
    QString m_strOperatore = QStringLiteral("*** sconosciuto ***");
    long m_lIdOperatore = -1;
    QString m_strNumero = QStringLiteral("0");
    QString m_strPostazione;
    QString m_strProgressivo;
    QString m_strStampanteRicevute;
    QString m_strStampanteFiscale;
    int m_nPorta = 1;
    QString m_strParametri;
    QString m_strCustomerDisplay;
    QString m_strCustomerDisplayParametri;
    CDomainCausaleMagazzino m_causale;
    std::unique_ptr<CBeanComboCausaleMagazzino> m_beanCausale;
    std::function<void()> m_ritornoFocus;

    QLineEdit* m_editPostazione;
    QLineEdit* m_editOperatore;
    CExtComboBox* m_comboCausale;
    QDateEdit* m_dateData;
    QLineEdit* m_editSerie;
    QLineEdit* m_editNumero;
    QPushButton* m_btnOperatore;
};
