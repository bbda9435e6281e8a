/*
 * Maps the function number stored in a formula token to the name shown and the number of
 * arguments. FormulaText looks up a call with a fixed count twice: first for the count, because
 * the token holds just the function number, and then for the name while it builds the text. A call
 * token that brings its own count needs just the name. The lookup keeps no state, so calls may
 * come in any order. The numbers belong to the file format, so an entry may be added but an
 * existing one must keep its number.
 */
#include "import/xls/FormulaFunctions.h"

namespace mandrol::xls
{

// The count decides how many finished operands the caller takes off its stack. If ROUND were
// listed with 3 arguments, the formula A1+ROUND(B1,2) would lose A1 to the call, the plus would
// find one operand too few, and the whole formula would show as "=?".
FormulaFunction formulaFunction(int index)
{
    // The numbering has gaps, for example 40 to 45, and a number in a gap falls through to the
    // default.
    switch (index) {
    case 0:
        return {QStringLiteral("COUNT"), -1};
    case 1:
        // The last argument of IF may be left out, so its count must come from the token. If -1
        // ever arrives through the token with a fixed count, FormulaText rejects it and shows
        // "=?".
        return {QStringLiteral("IF"), -1};
    case 2:
        return {QStringLiteral("ISNA"), 1};
    case 3:
        return {QStringLiteral("ISERROR"), 1};
    case 4:
        // A SUM of one operand can also arrive as an attribute token; FormulaText writes that form
        // itself, so a change of this name would not reach it.
        return {QStringLiteral("SUM"), -1};
    case 5:
        return {QStringLiteral("AVERAGE"), -1};
    case 6:
        return {QStringLiteral("MIN"), -1};
    case 7:
        return {QStringLiteral("MAX"), -1};
    case 8:
        // ROW and COLUMN may be called without an argument, unlike ROWS and COLUMNS further down,
        // which have a fixed count of 1.
        return {QStringLiteral("ROW"), -1};
    case 9:
        return {QStringLiteral("COLUMN"), -1};
    case 10:
        // With a count of 0 the caller takes nothing off the stack and writes "NA()", which
        // differs from the error constant "#N/A" that has a token of its own.
        return {QStringLiteral("NA"), 0};
    case 11:
        return {QStringLiteral("NPV"), -1};
    case 12:
        return {QStringLiteral("STDEV"), -1};
    case 13:
        return {QStringLiteral("DOLLAR"), -1};
    case 14:
        return {QStringLiteral("FIXED"), -1};
    case 15:
        return {QStringLiteral("SIN"), 1};
    case 16:
        return {QStringLiteral("COS"), 1};
    case 17:
        return {QStringLiteral("TAN"), 1};
    case 18:
        return {QStringLiteral("ATAN"), 1};
    case 19:
        return {QStringLiteral("PI"), 0};
    case 20:
        return {QStringLiteral("SQRT"), 1};
    case 21:
        return {QStringLiteral("EXP"), 1};
    case 22:
        return {QStringLiteral("LN"), 1};
    case 23:
        // LN and LOG10 have a fixed base and take one argument; LOG, number 109, has an optional
        // base and so a variable count.
        return {QStringLiteral("LOG10"), 1};
    case 24:
        return {QStringLiteral("ABS"), 1};
    case 25:
        return {QStringLiteral("INT"), 1};
    case 26:
        return {QStringLiteral("SIGN"), 1};
    case 27:
        // With the operands "A1" and "2" on top of the stack, the count 2 gives "ROUND(A1,2)".
        return {QStringLiteral("ROUND"), 2};
    case 28:
        return {QStringLiteral("LOOKUP"), -1};
    case 29:
        return {QStringLiteral("INDEX"), -1};
    case 30:
        return {QStringLiteral("REPT"), 2};
    case 31:
        return {QStringLiteral("MID"), 3};
    case 32:
        return {QStringLiteral("LEN"), 1};
    case 33:
        return {QStringLiteral("VALUE"), 1};
    case 34:
        // This is the function call, shown as "TRUE()"; the boolean constant has another token and
        // is shown as "TRUE" without parentheses.
        return {QStringLiteral("TRUE"), 0};
    case 35:
        return {QStringLiteral("FALSE"), 0};
    case 36:
        return {QStringLiteral("AND"), -1};
    case 37:
        return {QStringLiteral("OR"), -1};
    case 38:
        return {QStringLiteral("NOT"), 1};
    case 39:
        return {QStringLiteral("MOD"), 2};
    case 46:
        return {QStringLiteral("VAR"), -1};
    case 48:
        return {QStringLiteral("TEXT"), 2};
    case 56:
        return {QStringLiteral("PV"), -1};
    case 57:
        return {QStringLiteral("FV"), -1};
    case 58:
        return {QStringLiteral("NPER"), -1};
    case 59:
        return {QStringLiteral("PMT"), -1};
    case 60:
        return {QStringLiteral("RATE"), -1};
    case 63:
        return {QStringLiteral("RAND"), 0};
    case 64:
        return {QStringLiteral("MATCH"), -1};
    case 65:
        return {QStringLiteral("DATE"), 3};
    case 66:
        return {QStringLiteral("TIME"), 3};
    case 67:
        return {QStringLiteral("DAY"), 1};
    case 68:
        return {QStringLiteral("MONTH"), 1};
    case 69:
        return {QStringLiteral("YEAR"), 1};
    case 70:
        // WEEKDAY has an optional second argument that selects the numbering of the days, so it
        // cannot share the fixed count of DAY, MONTH and YEAR.
        return {QStringLiteral("WEEKDAY"), -1};
    case 71:
        return {QStringLiteral("HOUR"), 1};
    case 72:
        return {QStringLiteral("MINUTE"), 1};
    case 73:
        return {QStringLiteral("SECOND"), 1};
    case 74:
        return {QStringLiteral("NOW"), 0};
    case 76:
        return {QStringLiteral("ROWS"), 1};
    case 77:
        return {QStringLiteral("COLUMNS"), 1};
    case 78:
        return {QStringLiteral("OFFSET"), -1};
    case 82:
        return {QStringLiteral("SEARCH"), -1};
    case 86:
        return {QStringLiteral("TYPE"), 1};
    case 97:
        return {QStringLiteral("ATAN2"), 2};
    case 98:
        return {QStringLiteral("ASIN"), 1};
    case 99:
        return {QStringLiteral("ACOS"), 1};
    case 100:
        return {QStringLiteral("CHOOSE"), -1};
    case 101:
        return {QStringLiteral("HLOOKUP"), -1};
    case 102:
        return {QStringLiteral("VLOOKUP"), -1};
    case 105:
        return {QStringLiteral("ISREF"), 1};
    case 109:
        return {QStringLiteral("LOG"), -1};
    case 111:
        return {QStringLiteral("CHAR"), 1};
    case 112:
        return {QStringLiteral("LOWER"), 1};
    case 113:
        return {QStringLiteral("UPPER"), 1};
    case 114:
        return {QStringLiteral("PROPER"), 1};
    case 115:
        // LEFT and RIGHT may omit the number of characters, while MID needs all three of its
        // arguments.
        return {QStringLiteral("LEFT"), -1};
    case 116:
        return {QStringLiteral("RIGHT"), -1};
    case 117:
        return {QStringLiteral("EXACT"), 2};
    case 118:
        return {QStringLiteral("TRIM"), 1};
    case 119:
        return {QStringLiteral("REPLACE"), 4};
    case 120:
        return {QStringLiteral("SUBSTITUTE"), -1};
    case 121:
        return {QStringLiteral("CODE"), 1};
    case 124:
        return {QStringLiteral("FIND"), -1};
    case 125:
        return {QStringLiteral("CELL"), -1};
    case 126:
        return {QStringLiteral("ISERR"), 1};
    case 127:
        return {QStringLiteral("ISTEXT"), 1};
    case 128:
        return {QStringLiteral("ISNUMBER"), 1};
    case 129:
        return {QStringLiteral("ISBLANK"), 1};
    case 130:
        return {QStringLiteral("T"), 1};
    case 131:
        return {QStringLiteral("N"), 1};
    case 140:
        return {QStringLiteral("DATEVALUE"), 1};
    case 141:
        return {QStringLiteral("TIMEVALUE"), 1};
    case 148:
        return {QStringLiteral("INDIRECT"), -1};
    case 162:
        return {QStringLiteral("CLEAN"), 1};
    case 169:
        return {QStringLiteral("COUNTA"), -1};
    case 183:
        return {QStringLiteral("PRODUCT"), -1};
    case 184:
        return {QStringLiteral("FACT"), 1};
    case 190:
        return {QStringLiteral("ISNONTEXT"), 1};
    case 193:
        return {QStringLiteral("STDEVP"), -1};
    case 194:
        return {QStringLiteral("VARP"), -1};
    case 197:
        return {QStringLiteral("TRUNC"), -1};
    case 198:
        return {QStringLiteral("ISLOGICAL"), 1};
    case 212:
        return {QStringLiteral("ROUNDUP"), 2};
    case 213:
        return {QStringLiteral("ROUNDDOWN"), 2};
    case 216:
        return {QStringLiteral("RANK"), -1};
    case 219:
        return {QStringLiteral("ADDRESS"), -1};
    case 220:
        return {QStringLiteral("DAYS360"), -1};
    case 221:
        return {QStringLiteral("TODAY"), 0};
    case 227:
        return {QStringLiteral("MEDIAN"), -1};
    case 228:
        return {QStringLiteral("SUMPRODUCT"), -1};
    case 279:
        return {QStringLiteral("EVEN"), 1};
    case 285:
        return {QStringLiteral("FLOOR"), 2};
    case 288:
        return {QStringLiteral("CEILING"), 2};
    case 298:
        return {QStringLiteral("ODD"), 1};
    case 336:
        return {QStringLiteral("CONCATENATE"), -1};
    case 337:
        return {QStringLiteral("POWER"), 2};
    case 342:
        return {QStringLiteral("RADIANS"), 1};
    case 343:
        return {QStringLiteral("DEGREES"), 1};
    case 344:
        return {QStringLiteral("SUBTOTAL"), -1};
    case 345:
        // SUMIF has an optional third range to add up; COUNTIF has no such range and keeps a fixed
        // count of 2.
        return {QStringLiteral("SUMIF"), -1};
    case 346:
        return {QStringLiteral("COUNTIF"), 2};
    case 347:
        return {QStringLiteral("COUNTBLANK"), 1};
    case 362:
        return {QStringLiteral("MAXA"), -1};
    case 363:
        return {QStringLiteral("MINA"), -1};
    default:
        // The empty name is the sign of an unknown function. The caller must test the name and not
        // the count, because the default count of 0 is also valid for functions such as PI.
        return {};
    }
}

} // namespace mandrol::xls
