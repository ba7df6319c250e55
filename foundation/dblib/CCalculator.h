#pragma once
// Evaluates one text of the formula language and answers with the value as text.
// The calculator's own variables, made by "set name = expression", live as long as it does
// and are known to the following evaluations.
#include <memory>
#include <string>

class CCalculator {
public:
    // Parentheses and prefix operators ("-", "!") nest at most this deep; a deeper text fails
    // with "Formula troppo annidata: oltre 200 livelli".
    static constexpr int MaxNesting = 200;

    CCalculator();
    ~CCalculator();
    CCalculator(const CCalculator&) = delete;
    CCalculator& operator=(const CCalculator&) = delete;

    // The value's text when the whole text (trailing blanks included) is a statement;
    // otherwise an empty text, isEvalOK() false and getErrorMessage() the rest of the text
    // from where parsing stopped ("Divisione per zero" for a division by zero).
    std::string eval(const std::string& text);
    bool isEvalOK() const { return m_evalOK; }
    // The text of the last failure.
    std::string getErrorMessage() const { return m_errorMessage; }

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    bool m_evalOK = false;
    std::string m_errorMessage;
};
