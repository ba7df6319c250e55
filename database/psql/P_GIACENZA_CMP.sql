-- VALORE / QUANTITA rounded half away from zero to "precisione/prezzi" decimals (0 to 6),
-- worked by long division on the whole numbers of millionths, so that no step overflows; NULL
-- when the cost or the quantity is beyond what the division can work (a cost of 10^12 or
-- more, a quantity above 9 x 10^11).
DECLARE VARIABLE PP INTEGER;
DECLARE VARIABLE A BIGINT;
DECLARE VARIABLE B BIGINT;
DECLARE VARIABLE R BIGINT;
DECLARE VARIABLE N BIGINT;
DECLARE VARIABLE K INTEGER;
DECLARE VARIABLE D BIGINT;
DECLARE VARIABLE SEGNO SMALLINT = 1;
DECLARE VARIABLE P10 BIGINT = 1;
BEGIN
  CMP = 0;
  IF (VALORE IS NULL OR QUANTITA IS NULL OR QUANTITA = 0) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/prezzi' RETURNING_VALUES :PP;
  IF (PP < 0) THEN
    PP = 0;
  IF (PP > 6) THEN
    PP = 6;
  IF ((VALORE < 0 AND QUANTITA > 0) OR (VALORE > 0 AND QUANTITA < 0)) THEN
    SEGNO = -1;
  VALORE = ABS(VALORE);
  QUANTITA = ABS(QUANTITA);
  A = CAST(TRUNC(VALORE) AS BIGINT) * 1000000 + CAST((VALORE - TRUNC(VALORE)) * 1000000 AS BIGINT);
  B = CAST(TRUNC(QUANTITA) AS BIGINT) * 1000000 + CAST((QUANTITA - TRUNC(QUANTITA)) * 1000000 AS BIGINT);
  N = A / B;
  R = A - N * B;
  IF (N >= 1000000000000 OR B > 900000000000000000) THEN
  BEGIN
    CMP = NULL;
    SUSPEND;
    EXIT;
  END
  K = 0;
  WHILE (K < PP) DO
  BEGIN
    R = R * 10;
    D = R / B;
    R = R - D * B;
    N = N * 10 + D;
    P10 = P10 * 10;
    K = K + 1;
  END
  -- the next digit rounds
  IF (R * 2 >= B) THEN
    N = N + 1;
  -- N is the cost in units of 10^-PP: its whole part and its decimals
  CMP = SEGNO * ((N / P10) + CAST(MOD(N, P10) AS NUMERIC(18,6)) / P10);
  SUSPEND;
END
