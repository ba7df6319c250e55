#pragma once
// The Italian tax identifiers: the VAT number (partita IVA, 11 digits) and the personal
// fiscal code (codice fiscale, 16 characters), their checks and the fiscal code's generation.
#include <QChar>
#include <QString>

class COleDateTime;

class CCodiceFiscale {
public:
    virtual ~CCodiceFiscale();

    // 11 digits, not the first seven all zero, a known office code, the right check digit.
    static bool CheckPartitaIVA(const QString& text);
    // A valid VAT number, or a 16-character fiscal code of the standard layout (digits may be
    // replaced by the homonym letters L-V), with a real month and day (1-31, 41-71 for a
    // woman) and the right control character. Letters may be in either case.
    static bool CheckCodiceFiscale(const QString& text);
    // Why a text fails the checks above, in words for the user ("deve essere di 11 cifre,
    // ne ha 9"); empty when it passes.
    static QString MotivoPartitaIVA(const QString& text);
    static QString MotivoCodiceFiscale(const QString& text);
    // The question a form asks before keeping a VAT number or fiscal code that fails its check,
    // with the reason ("La PARTITA IVA inserita sembra non essere valida: <reason>!\n..."); empty
    // when it passes.
    static QString DomandaPartitaIVA(const QString& text);
    static QString DomandaCodiceFiscale(const QString& text);
    // The 16-character fiscal code; sex 1 is female (day of birth + 40), any other value male.
    // Empty when the birth date is not a valid date.
    static QString Genera(QString surname, QString name, int sex, const COleDateTime& birthDate,
                          const QString& townCode);
    // The same from day, month and year numbers; empty when they are no date.
    static QString Genera(const QString& surname, const QString& name, int sex, int day, int month, int year,
                          const QString& townCode);

    // The odd-position value of a digit or upper-case letter (0 for any other character).
    static int CodFisTabB(QChar c);
    // The even-position value: digits 0-9, letters 0-25.
    static int CodFisTabA(QChar c);
    // The letter 'A' + n.
    static QChar CodFisTabC(int n);
    // The control character of the first 15 characters (upper case).
    static QChar ControlCharacter(const QString& first15);

protected:
    CCodiceFiscale() = default;

    // The text with every occurrence of each character of `chars` removed.
    static QString Remove(QString text, const char* chars);

private:
    // Upper case, accents dropped, only the letters A-Z kept.
    static QString Letters(const QString& text);
    static QString SurnamePart(const QString& surname);
    static QString NamePart(const QString& name);
};
