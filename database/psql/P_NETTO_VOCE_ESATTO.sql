-- The net amount of a line as P_VOCE_DOCUMENTO_IMPORTI works it (quantities rounded to
-- "precisione/quantita", the price to "precisione/prezzi", the four discounts to
-- "precisione/sconti", the extra discount as given, one rounding half away from zero of the
-- exact result to the price precision), on whole numbers: M x (Q - QO) x P x (1 - S1/100) ...
-- (1 - X/100). FATTO 0 when a text is no plain number text or a step would pass 18 digits:
-- the caller then uses P_VOCE_DOCUMENTO_IMPORTI. Selected, it gives a row only when FATTO is 1.
DECLARE FUNCTION POTENZA(S INTEGER) RETURNS BIGINT AS
BEGIN
  RETURN CASE S WHEN 0 THEN 1 WHEN 1 THEN 10 WHEN 2 THEN 100 WHEN 3 THEN 1000 WHEN 4 THEN 10000
                WHEN 5 THEN 100000 ELSE 1000000 END;
END
-- X rounded half away from zero to S decimals, as a whole number of 10^-S (|X| below 10^9)
DECLARE FUNCTION INTERO(X NUMERIC(18,6), S INTEGER) RETURNS BIGINT AS
DECLARE Y NUMERIC(18,6);
DECLARE T BIGINT;
BEGIN
  T = CASE S WHEN 0 THEN 1 WHEN 1 THEN 10 WHEN 2 THEN 100 WHEN 3 THEN 1000 WHEN 4 THEN 10000
             WHEN 5 THEN 100000 ELSE 1000000 END;
  Y = ROUND(X, S);
  RETURN CAST(TRUNC(Y) AS BIGINT) * T + CAST((Y - TRUNC(Y)) * T AS BIGINT);
END
DECLARE VARIABLE LIMITE BIGINT = 4000000000000000000;
DECLARE VARIABLE PQ INTEGER;
DECLARE VARIABLE PP INTEGER;
DECLARE VARIABLE PS INTEGER;
DECLARE VARIABLE K INTEGER;
DECLARE VARIABLE T VARCHAR(255);
DECLARE VARIABLE TQ VARCHAR(255);
DECLARE VARIABLE TQO VARCHAR(255);
DECLARE VARIABLE TP VARCHAR(255);
DECLARE VARIABLE T1 VARCHAR(255);
DECLARE VARIABLE T2 VARCHAR(255);
DECLARE VARIABLE T3 VARCHAR(255);
DECLARE VARIABLE T4 VARCHAR(255);
DECLARE VARIABLE TX VARCHAR(255);
DECLARE VARIABLE XS NUMERIC(18,6);
DECLARE VARIABLE X NUMERIC(18,6);
DECLARE VARIABLE N BIGINT;
DECLARE VARIABLE D BIGINT = 1;
DECLARE VARIABLE F BIGINT;
DECLARE VARIABLE B BIGINT;
DECLARE VARIABLE Q BIGINT;
DECLARE VARIABLE R BIGINT;
DECLARE VARIABLE P10 BIGINT;
BEGIN
  FATTO = 0;
  NETTO = 0;
  -- the precisions, read from the settings once per transaction (a change of the settings in
  -- the transaction forgets them: TR_CONFIGURAZIONE_PRECISIONI)
  PQ = RDB$GET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PQ');
  PP = RDB$GET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PP');
  PS = RDB$GET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PS');
  IF (PQ IS NULL OR PP IS NULL OR PS IS NULL) THEN
  BEGIN
    EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/quantita' RETURNING_VALUES :PQ;
    EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/prezzi' RETURNING_VALUES :PP;
    EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/sconti' RETURNING_VALUES :PS;
    IF (PQ IS NOT NULL AND PP IS NOT NULL AND PS IS NOT NULL) THEN
    BEGIN
      RDB$SET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PQ', PQ);
      RDB$SET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PP', PP);
      RDB$SET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PS', PS);
    END
  END
  IF (PQ < 0 OR PQ > 6 OR PP < 0 OR PP > 6 OR PS < 0 OR PS > 6) THEN
    EXIT;
  M = COALESCE(M, 0);
  IF (ABS(M) > 1000000) THEN
    EXIT;

  -- every text empty or a plain number text below 10^9 (each pattern test costs its building
  -- at every call: "0", the usual text of an unused field, skips it)
  TQ = TRIM(COALESCE(QUANTITA, ''));
  TQO = TRIM(COALESCE(QUANTITA_OMAGGIO, ''));
  TP = TRIM(COALESCE(PREZZO, ''));
  T1 = TRIM(COALESCE(SCONTO_1, ''));
  T2 = TRIM(COALESCE(SCONTO_2, ''));
  T3 = TRIM(COALESCE(SCONTO_3, ''));
  T4 = TRIM(COALESCE(SCONTO_4, ''));
  TX = TRIM(COALESCE(SCONTO_EXTRA, ''));
  IF ((TQ NOT IN ('', '0') AND NOT (TQ SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))
      OR (TQO NOT IN ('', '0') AND NOT (TQO SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))
      OR (TP NOT IN ('', '0') AND NOT (TP SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))
      OR (T1 NOT IN ('', '0') AND NOT (T1 SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))
      OR (T2 NOT IN ('', '0') AND NOT (T2 SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))
      OR (T3 NOT IN ('', '0') AND NOT (T3 SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))
      OR (T4 NOT IN ('', '0') AND NOT (T4 SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))
      OR (TX NOT IN ('', '0') AND NOT (TX SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'))) THEN
    EXIT;
  TQ = IIF(TQ = '', '0', TQ);
  TQO = IIF(TQO = '', '0', TQO);
  TP = IIF(TP = '', '0', TP);
  T1 = IIF(T1 = '', '0', T1);
  T2 = IIF(T2 = '', '0', T2);
  T3 = IIF(T3 = '', '0', T3);
  T4 = IIF(T4 = '', '0', T4);
  TX = IIF(TX = '', '0', TX);
  IF (ABS(CAST(TQ AS NUMERIC(18,6))) >= 1000000000 OR ABS(CAST(TQO AS NUMERIC(18,6))) >= 1000000000
      OR ABS(CAST(TP AS NUMERIC(18,6))) >= 1000000000 OR ABS(CAST(T1 AS NUMERIC(18,6))) >= 1000000000
      OR ABS(CAST(T2 AS NUMERIC(18,6))) >= 1000000000 OR ABS(CAST(T3 AS NUMERIC(18,6))) >= 1000000000
      OR ABS(CAST(T4 AS NUMERIC(18,6))) >= 1000000000 OR ABS(CAST(TX AS NUMERIC(18,6))) >= 1000000000) THEN
    EXIT;

  -- M x (Q - QO) at the quantity precision, times P at the price precision
  N = INTERO(CAST(TQ AS NUMERIC(18,6)), PQ);
  IF (TQO <> '0') THEN
    N = N - INTERO(CAST(TQO AS NUMERIC(18,6)), PQ);
  N = N * M;
  D = POTENZA(PQ);
  B = INTERO(CAST(TP AS NUMERIC(18,6)), PP);
  IF (B <> 0 AND ABS(N) > LIMITE / ABS(B)) THEN
    EXIT;
  N = N * B;

  -- the discounts, only for a price above 0
  IF (B > 0) THEN
  BEGIN
    K = 1;
    WHILE (K <= 5) DO
    BEGIN
      T = CASE K WHEN 1 THEN T1 WHEN 2 THEN T2 WHEN 3 THEN T3 WHEN 4 THEN T4 ELSE TX END;
      F = 0;
      IF (T <> '0') THEN
      BEGIN
        X = CAST(T AS NUMERIC(18,6));
        IF (X = 0) THEN
          F = 0;
        ELSE IF (K <= 4) THEN
        BEGIN
          P10 = POTENZA(PS);
          F = INTERO(X, PS);
        END
        ELSE
        BEGIN
          -- the extra discount with the decimals it has
          R = 0;
          WHILE (R < 6 AND ROUND(X, R) <> X) DO
            R = R + 1;
          F = INTERO(X, R);
          P10 = 1;
          WHILE (R > 0) DO
          BEGIN
            P10 = P10 * 10;
            R = R - 1;
          END
        END
      END
      IF (F <> 0) THEN
      BEGIN
        -- times (100 - S) / 100 at the discount's scale
        F = 100 * P10 - F;
        IF (F <> 0 AND ABS(N) > LIMITE / ABS(F)) THEN
          EXIT;
        IF (D > LIMITE / (100 * P10)) THEN
          EXIT;
        N = N * F;
        D = D * 100 * P10;
      END
      K = K + 1;
    END
  END

  -- one rounding, half away from zero, to the price precision
  Q = N / D;
  R = N - Q * D;
  IF (ABS(R) * 2 >= D) THEN
    Q = Q + SIGN(N);
  P10 = POTENZA(PP);
  NETTO = (Q / P10) + CAST(MOD(Q, P10) AS NUMERIC(18,6)) / P10;
  FATTO = 1;
  SUSPEND;
END
