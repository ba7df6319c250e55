-- The exact product of a number (digits A_CIFRE, scale A_SCALA, sign A_NEGATIVO, as
-- P_DECIMALE_DA_TESTO gives it) and the factor M / 10^S, in the same form. The digits are
-- multiplied one by one, so the product may have any length up to 200 digits.
DECLARE VARIABLE F BIGINT;
DECLARE VARIABLE RIPORTO BIGINT = 0;
DECLARE VARIABLE P BIGINT;
DECLARE VARIABLE I INTEGER;
BEGIN
  F = ABS(M);
  CIFRE = '';
  I = CHAR_LENGTH(A_CIFRE);
  WHILE (I >= 1) DO
  BEGIN
    P = (ASCII_VAL(SUBSTRING(A_CIFRE FROM I FOR 1)) - 48) * F + RIPORTO;
    CIFRE = ASCII_CHAR(48 + MOD(P, 10)) || CIFRE;
    RIPORTO = P / 10;
    I = I - 1;
  END
  IF (RIPORTO > 0) THEN
    CIFRE = CAST(RIPORTO AS VARCHAR(20)) || CIFRE;
  CIFRE = TRIM(LEADING '0' FROM CIFRE);
  IF (CIFRE = '') THEN
    CIFRE = '0';
  SCALA = A_SCALA + S;
  NEGATIVO = 0;
  IF (CIFRE <> '0' AND (A_NEGATIVO = 1) <> (M < 0)) THEN
    NEGATIVO = 1;
END
