#pragma once
// Counts a window's own filling of its controls while it lives, so that the change handlers
// can tell the user's typing from the window's writing (the count is zero when the user types).

class CImpostazioneInCorso {
public:
    explicit CImpostazioneInCorso(int& counter) : m_counter(counter) { ++m_counter; }
    ~CImpostazioneInCorso() { --m_counter; }
    CImpostazioneInCorso(const CImpostazioneInCorso&) = delete;
    CImpostazioneInCorso& operator=(const CImpostazioneInCorso&) = delete;

private:
    int& m_counter;
};
