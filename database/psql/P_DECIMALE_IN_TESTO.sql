-- A number (digits CIFRE, scale SCALA, sign NEGATIVO) rounded half away from zero to
-- DECIMALI decimals (0 to 28), as invariant text with exactly that many decimals ("-2.26",
-- "0.05", "13").
DECLARE VARIABLE D INTEGER;
DECLARE VARIABLE TENUTE VARCHAR(200);
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE C INTEGER;
DECLARE VARIABLE SU SMALLINT;
BEGIN
  IF (DECIMALI < 0) THEN
    DECIMALI = 0;
  IF (DECIMALI > 28) THEN
    DECIMALI = 28;
  TENUTE = CIFRE;
  IF (SCALA > DECIMALI) THEN
  BEGIN
    D = SCALA - DECIMALI; -- digits dropped
    IF (D > CHAR_LENGTH(CIFRE)) THEN
      TENUTE = '0';
    ELSE
    BEGIN
      SU = 0;
      IF (SUBSTRING(CIFRE FROM CHAR_LENGTH(CIFRE) - D + 1 FOR 1) >= '5') THEN
        SU = 1;
      TENUTE = LEFT(CIFRE, CHAR_LENGTH(CIFRE) - D);
      IF (TENUTE = '') THEN
        TENUTE = '0';
      IF (SU = 1) THEN
      BEGIN
        -- add one to the digits kept
        I = CHAR_LENGTH(TENUTE);
        WHILE (SU = 1 AND I >= 1) DO
        BEGIN
          C = ASCII_VAL(SUBSTRING(TENUTE FROM I FOR 1)) - 48 + 1;
          SU = 0;
          IF (C = 10) THEN
          BEGIN
            C = 0;
            SU = 1;
          END
          TENUTE = LEFT(TENUTE, I - 1) || ASCII_CHAR(48 + C) || SUBSTRING(TENUTE FROM I + 1);
          I = I - 1;
        END
        IF (SU = 1) THEN
          TENUTE = '1' || TENUTE;
      END
    END
  END
  ELSE
    TENUTE = TENUTE || RPAD('', DECIMALI - SCALA, '0');
  -- at least one digit before the point
  IF (CHAR_LENGTH(TENUTE) <= DECIMALI) THEN
    TENUTE = LPAD(TENUTE, DECIMALI + 1, '0');
  TESTO = TENUTE;
  IF (DECIMALI > 0) THEN
    TESTO = LEFT(TENUTE, CHAR_LENGTH(TENUTE) - DECIMALI) || '.' || RIGHT(TENUTE, DECIMALI);
  IF (NEGATIVO = 1 AND TRIM(LEADING '0' FROM REPLACE(TENUTE, '.', '')) <> '') THEN
    TESTO = '-' || TESTO;
END
