-- The net amount of the common line (no free quantity, no discount after the first, no extra
-- discount) on whole numbers, step by step as P_NETTO_VOCE_ESATTO works it: M x Q at the
-- quantity precision, times the price at the price precision, times (100 - S) at the discount
-- precision (no discount for a price of 0 or less), one rounding half away from zero to the
-- price precision. The precisions are the ones the transaction keeps in its context variables
-- (P_NETTO_VOCE_ESATTO and the rebuild put them there). FATTO 0, and the caller takes the long
-- way, when they are not there, a figure is not below a million (M up to a million) or a step
-- would pass 18 digits. The callers test the texts first (the rebuild inside its loop, where
-- a pattern is built once for the run, not at every call).
DECLARE VARIABLE PQ INTEGER;
DECLARE VARIABLE PP INTEGER;
DECLARE VARIABLE PS INTEGER;
DECLARE VARIABLE N BIGINT;
DECLARE VARIABLE B BIGINT;
DECLARE VARIABLE D BIGINT;
DECLARE VARIABLE F BIGINT;
DECLARE VARIABLE R BIGINT;
BEGIN
  FATTO = 0;
  NETTO = 0;
  PQ = RDB$GET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PQ');
  PP = RDB$GET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PP');
  PS = RDB$GET_CONTEXT('USER_TRANSACTION', 'GIACENZE_PS');
  IF (Q IS NULL OR P IS NULL OR S IS NULL OR M IS NULL OR PQ IS NULL OR PP IS NULL OR PS IS NULL
      OR NOT (PQ BETWEEN 0 AND 6 AND PP BETWEEN 0 AND 6 AND PS BETWEEN 0 AND 6)
      OR ABS(Q) >= 1000000 OR ABS(P) >= 1000000 OR ABS(S) >= 1000000 OR ABS(M) > 1000000) THEN
    EXIT;
  D = CASE PQ WHEN 0 THEN 1 WHEN 1 THEN 10 WHEN 2 THEN 100 WHEN 3 THEN 1000 WHEN 4 THEN 10000
              WHEN 5 THEN 100000 ELSE 1000000 END;
  N = CAST(ROUND(Q, PQ) * D AS BIGINT) * M;
  B = CAST(ROUND(P, PP) * CASE PP WHEN 0 THEN 1 WHEN 1 THEN 10 WHEN 2 THEN 100 WHEN 3 THEN 1000
             WHEN 4 THEN 10000 WHEN 5 THEN 100000 ELSE 1000000 END AS BIGINT);
  IF (B <> 0 AND ABS(N) > 4000000000000000000 / ABS(B)) THEN
    EXIT;
  N = N * B;
  IF (B > 0 AND S <> 0) THEN
  BEGIN
    R = CASE PS WHEN 0 THEN 1 WHEN 1 THEN 10 WHEN 2 THEN 100 WHEN 3 THEN 1000 WHEN 4 THEN 10000
                WHEN 5 THEN 100000 ELSE 1000000 END;
    F = CAST(ROUND(S, PS) * R AS BIGINT);
    IF (F <> 0) THEN
    BEGIN
      F = 100 * R - F;
      IF (F <> 0 AND ABS(N) > 4000000000000000000 / ABS(F)) THEN
        EXIT;
      N = N * F;
      D = D * 100 * R;
    END
  END
  R = N / D;
  IF (ABS(N - R * D) * 2 >= D) THEN
    R = R + SIGN(N);
  B = CASE PP WHEN 0 THEN 1 WHEN 1 THEN 10 WHEN 2 THEN 100 WHEN 3 THEN 1000 WHEN 4 THEN 10000
              WHEN 5 THEN 100000 ELSE 1000000 END;
  NETTO = (R / B) + CAST(MOD(R, B) AS NUMERIC(18,6)) / B;
  FATTO = 1;
END
