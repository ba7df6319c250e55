#pragma once
// One set of bank coordinates: the Italian parts (CIN, ABI, CAB, account), the BBAN and
// the IBAN (ISO 13616) with its check digits.
#include <QString>

class CCoordinateBancarie {
public:
    static const unsigned L_CIN;
    static const unsigned L_ABI;
    static const unsigned L_CAB;
    static const unsigned L_CONTO;
    static const unsigned L_BBAN_ITA;
    static const unsigned L_DESCRIZIONE_BANCA;
    static const unsigned L_DESCRIZIONE_AGENZIA;
    static const unsigned L_BBAN_MAX;
    static const unsigned L_IBAN_PAESE;
    static const unsigned L_IBAN_CHECKDIGIT;
    static const unsigned L_IBAN_ITA;
    static const unsigned L_IBAN_MIN;
    static const unsigned L_IBAN_MAX;
    static const QString NUMERI;
    static const QString LETTERE;

    CCoordinateBancarie();
    // The four parts as given; BBAN and IBAN only when the CIN matches the computed one.
    CCoordinateBancarie(const QString& cin, const QString& abi, const QString& cab, const QString& conto);
    // The three parts as given, with the computed CIN, BBAN and IBAN.
    CCoordinateBancarie(const QString& abi, const QString& cab, const QString& conto);
    // The IBAN of a BBAN in a country, split into its parts.
    CCoordinateBancarie(const QString& bban, const QString& paese);
    // An IBAN split into its parts, not checked.
    explicit CCoordinateBancarie(const QString& iban);
    CCoordinateBancarie(const CCoordinateBancarie&) = default;
    CCoordinateBancarie& operator=(const CCoordinateBancarie&) = default;
    virtual ~CCoordinateBancarie();

    void Reset();

#define CORVA_COORD_MEMBER(Name)                                                                             \
    const QString& Get##Name() const {                                                                       \
        return m_str##Name;                                                                                  \
    }                                                                                                        \
    QString& Ref##Name() {                                                                                   \
        return m_str##Name;                                                                                  \
    }                                                                                                        \
    void Set##Name(const QString& value) {                                                                   \
        m_str##Name = value;                                                                                 \
    }
    CORVA_COORD_MEMBER(CIN)
    CORVA_COORD_MEMBER(ABI)
    CORVA_COORD_MEMBER(CAB)
    CORVA_COORD_MEMBER(ContoCorrente)
    CORVA_COORD_MEMBER(BBAN)
    CORVA_COORD_MEMBER(DescrizioneBanca)
    CORVA_COORD_MEMBER(DescrizioneAgenzia)
    CORVA_COORD_MEMBER(Paese)
    CORVA_COORD_MEMBER(CheckDigitIBAN)
    CORVA_COORD_MEMBER(IBAN)
#undef CORVA_COORD_MEMBER

    // Parts of a text: the BBAN's first character; the IBAN's country, check digits and BBAN.
    static QString GetCIN(const QString& bban);
    static QString GetPaese(const QString& iban);
    static QString GetCheckDigitIBAN(const QString& iban);
    static QString GetBBAN(const QString& iban);

    // The member normalised to 5 digits (ABI, CAB) or 12 digits and letters (account).
    QString NormalizzaABI() const;
    QString NormalizzaCAB() const;
    QString NormalizzaContoCorrente() const;

    // CIN + ABI + CAB + account, normalised.
    static QString Calcola_BBANIta(const QString& abi, const QString& cab, const QString& conto);
    QString Calcola_BBANIta() const;
    // Country + check digits + BBAN.
    static QString Calcola_IBAN(const QString& bban, const QString& paese);
    QString Calcola_IBAN() const;
    QString Calcola_IBANIta() const;

    // A country of the IBAN registry (ISO 13616), its BBAN of the registered length and
    // layout, the right check digits; an Italian IBAN must also carry the right CIN. The text
    // is not normalised.
    static bool IsValidIBAN(const QString& iban);
    // Why IsValidIBAN refuses the IBAN, in words for the user ("la lunghezza è di 26 caratteri,
    // un IBAN del paese IT ne ha 27"): the first fault of country, length, characters, check
    // digits and Italian CIN; empty when it is valid.
    static QString MotivoIBANNonValido(const QString& iban);

private:
    static QString NormalizzaDati(const QString& text, int length, const QString& allowed, bool pad);
    static QString CalcolaCIN(const QString& abi, const QString& cab, const QString& conto);
    static QString CalcolaCheckDigitIBAN(const QString& bban, const QString& paese);
    static QString AlfaToNumber(const QString& text);
    void SplitIBAN();

    QString m_strCIN;
    QString m_strABI;
    QString m_strCAB;
    QString m_strContoCorrente;
    QString m_strBBAN;
    QString m_strDescrizioneBanca;
    QString m_strDescrizioneAgenzia;
    QString m_strPaese;
    QString m_strCheckDigitIBAN;
    QString m_strIBAN;
};
