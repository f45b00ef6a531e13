// Checks the embedded English vocabulary against its documented tables.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "locale/localizer.h"
#include "locale/strings_parser.h"

namespace ravix::locale {
namespace {

struct Listed {
  std::string_view key;
  std::string_view value;
};

constexpr Listed kListed[] = {
    // Representations, operators, percentages, scales, functions, dates,
    // prefixes and units.
    {"hex.variants", "hex"},
    {"binary.variants", "binary,bin"},
    {"octal.variants", "octal"},
    {"decimal.variants", "decimal,dec"},
    {"scientific.variants", "scientific, sci, exp, exponent, exponential"},
    {"assignment.variants", "=,equal,is"},
    {"conversion.variants", "in,into,as,to"},
    {"plus.variants", "+,with,plus,and"},
    {"minus.variants", "-,minus,without,subtract"},
    {"multiply.variants", "*,times,multiplied by,multiply,mul,mult"},
    {"divide.variants", "/,divide,divide by,divided by"},
    {"percent.variants", "%,percent,percents,pct,pct."},
    {"percent.format", "%%"},
    {"percent_of.variants", "from,of"},
    {"percent_off.variants", "off"},
    {"percent_on.variants", "on"},
    {"as_a_percent_of.variants", "as a % of,as a percent of,as % of,as percent of,is what % of,is what percent of"},
    {"as_a_percent_off.variants", "as a % off,as a percent off,as a % decrease of,as a percent decrease of"},
    {"as_a_percent_on.variants", "as a % on,as a percent on,as a % increase of,as a percent increase of"},
    {"percent_of_what_is.variants", "of what is"},
    {"percent_off_what_is.variants", "off what is"},
    {"percent_on_what_is.variants", "on what is"},
    {"thousand.variants", "thousand,Thousand,thousands,Thousands,th.,th,k"},
    {"million.variants", "million,Million,millions,Millions,M"},
    {"billion.variants", "billion,Billion,milliard,Milliard,billions,Billions,milliards,Milliards"},
    {"sum.variants", "sum,total"},
    {"avg.variants", "average,avg"},
    {"prev.variants", "prev"},
    {"sqrt.variants", "sqrt,square root"},
    {"cbrt.variants", "cbrt,cubic root,cube root,cubed root"},
    {"today.variants", "today"},
    {"tomorrow.variants", "tomorrow"},
    {"yesterday.variants", "yesterday"},
    {"local_time.variants", "local,local timezone,local time zone"},
    {"current_time.variants", "time,now"},
    {"yocto.prefix", "yocto"},
    {"yocto.symbol", "y"},
    {"giga.prefix", "giga"},
    {"giga.symbol", "G"},
    {"zepto.prefix", "zepto"},
    {"zepto.symbol", "z"},
    {"tera.prefix", "tera"},
    {"tera.symbol", "T"},
    {"atto.prefix", "atto"},
    {"atto.symbol", "a"},
    {"peta.prefix", "peta"},
    {"peta.symbol", "P"},
    {"femto.prefix", "femto"},
    {"femto.symbol", "f"},
    {"exa.prefix", "exa"},
    {"exa.symbol", "E"},
    {"pico.prefix", "pico"},
    {"pico.symbol", "p"},
    {"zetta.prefix", "zetta"},
    {"zetta.symbol", "Z"},
    {"nano.prefix", "nano"},
    {"nano.symbol", "n"},
    {"yotta.prefix", "yotta"},
    {"yotta.symbol", "Y"},
    {"micro.prefix", "micro"},
    {"micro.symbol", "µ"},
    {"kibi.prefix", "kibi"},
    {"kibi.symbol", "Ki"},
    {"milli.prefix", "milli"},
    {"milli.symbol", "m"},
    {"mebi.prefix", "mebi"},
    {"mebi.symbol", "Mi"},
    {"centi.prefix", "centi"},
    {"centi.symbol", "c"},
    {"gibi.prefix", "gibi"},
    {"gibi.symbol", "Gi"},
    {"deci.prefix", "deci"},
    {"deci.symbol", "d"},
    {"tebi.prefix", "tebi"},
    {"tebi.symbol", "Ti"},
    {"deca.prefix", "deca"},
    {"deca.symbol", "da"},
    {"pebi.prefix", "pebi"},
    {"pebi.symbol", "Pi"},
    {"hecto.prefix", "hecto"},
    {"hecto.symbol", "h"},
    {"exbi.prefix", "exbi"},
    {"exbi.symbol", "Ei"},
    {"kilo.prefix", "kilo"},
    {"kilo.symbol", "k"},
    {"zebi.prefix", "zebi"},
    {"zebi.symbol", "Zi"},
    {"mega.prefix", "mega"},
    {"mega.symbol", "M"},
    {"yobi.prefix", "yobi"},
    {"yobi.symbol", "Yi"},
    {"radian.variants", "radian,rad,radians"},
    {"radian.format", "rad"},
    {"degree.variants", "degree,°,degrees,arcdegree,deg"},  // "sin 30 deg"
    {"degree.format", "°"},
    {"area.templates", "square %@,sq %@,sq%@,%@²,%@ ²,%@2"},
    {"area.format", "%@²"},
    {"acre.variants", "acre,acres"},
    {"acre.format", "acre"},
    {"hectare.variants", "hectare,hectares,ha"},
    {"hectare.format", "ha"},
    {"are.variants", "a,are,ares"},
    {"are.format", "a"},
    {"ping.variants", "ping,píng,pings,píngs"},
    {"ping.format", "píng"},
    {"pixel.variants", "pixel,pixels,px,px."},
    {"pixel.format", "px"},
    {"em.variants", "em,ems"},
    {"em.format", "em"},
    {"point.variants", "point,points,pt,pt."},
    {"point.format", "pt"},
    {"bit.variants", "bit,bits,b"},
    {"bit.format", "b"},
    {"bit.symbol", "b"},
    {"byte.variants", "byte,bytes,B"},
    {"byte.format", "B"},
    {"byte.symbol", "B"},
    {"meter.variants", "meter,metre,metres,meters,m"},
    {"meter.format", "m"},
    {"meter.symbol", "m"},
    {"inch.variants", "inches,inch,″"},
    {"inch.format", "″"},
    {"mile.variants", "mile,miles,mi,mi."},
    {"mile.format", "mi."},
    {"foot.variants", "foot,foots,ft,ft.,feet,feets"},
    {"foot.format", "ft"},
    {"yard.variants", "yard,yards,yd,yd."},
    {"yard.format", "yd"},
    {"cable.variants", "cable,cables"},
    {"cable.format", "cable"},
    {"league.variants", "league,leagues"},
    {"league.format", "league"},
    {"furlong.variants", "furlong,furlongs"},
    {"furlong.format", "furlong"},
    {"nautical_mile.variants", "nmi,nautical mile,nautical miles,n.m."},
    {"nautical_mile.format", "n.m."},
    {"chain.variants", "chain,chains"},
    {"chain.format", "chain"},
    {"celsius.variants", "celsius,C,°C"},
    {"celsius.format", "°C"},
    {"fahrenheit.variants", "fahrenheit,fahrenheits,F,°F"},
    {"fahrenheit.format", "°F"},
    {"kelvin.variants", "kelvin,kelvins,K"},
    {"kelvin.format", "K"},
    {"second.variants", "s,sec,second,seconds"},
    {"second.format", "s"},
    {"second.symbol", "s"},
    {"minute.variants", "min,minute,minutes"},
    {"minute.format", "min"},
    {"hour.variants", "h,hr,hour,hours"},
    {"hour.format", "h"},
    {"day.variants", "day,days,d"},
    {"day.format", "day"},
    {"week.variants", "week,w,weeks"},
    {"week.format", "w"},
    {"month.variants", "month,monthes,months,mon,mon."},
    {"month.format", "mon."},
    {"year.variants", "y,yr,year,years"},
    {"year.format", "yr"},
    {"volume.templates", "cu %@,cubic %@,cb %@,cb%@,%@³,%@ ³,%@3"},
    {"volume.format", "%@³"},
    {"litre.variants", "litre,litres,liter,liters,l,L"},
    {"litre.format", "L"},
    {"litre.symbol", "l"},
    {"cup.variants", "cup,cups"},
    {"cup.format", "cup"},
    {"tablespoon.variants", "tablespoon,tablespoons,table spoon,table spoons,tbsp.,tbsp,T."},
    {"tablespoon.format", "tbsp."},
    {"teaspoon.variants", "teaspoon,teaspoons,tea spoon,tea spoons,t.,tsp.,tsp"},
    {"teaspoon.format", "tsp."},
    {"quart.variants", "quart,quarts,qt.,qt"},
    {"quart.format", "qt."},
    {"pint.variants", "pint,pints"},
    {"pint.format", "pint"},
    {"gallon.variants", "gallon,gallons,gal.,gal"},
    {"gallon.format", "gal."},
    {"cbinch.variants", "c.i.,CI,cui,cu inch"},
    {"cbcm.variants", "cc,ccm"},
    {"gram.variants", "gram,gramme,grams,grammes,g"},
    {"gram.format", "g"},
    {"gram.symbol", "g"},
    {"tonne.variants", "tonne,tonnes,t,metric ton"},
    {"tonne.format", "t"},
    {"tonne.symbol", "t"},
    {"stone.variants", "stone,stones,st"},
    {"stone.format", "st"},
    {"carat.variants", "carat,carats,CD,ct"},
    {"carat.format", "ct"},
    {"pound.variants", "pound,pounds,lb,lbm"},
    {"pound.format", "lb"},
    {"centner.variants", "centner,quintal,centners,quintals"},
    {"centner.format", "centner"},
    {"ounce.variants", "ounce,ounces,oz"},
    {"ounce.format", "oz"},
    {"kilobyte.variants", "KB"},
    {"kilobit.variants", "kbit,kbits"},
    {"megabit.variants", "Mbit,Mbits"},
    {"gigabit.variants", "Gbit,Gbits"},
    {"terabit.variants", "Tbit,Tbits"},
    {"ampere.variants", "ampere,amperes,amp,amps,A"},
    {"ampere.format", "A"},
    {"newton.variants", "newton,newtons,N"},
    {"newton.format", "N"},
    {"joule.variants", "joule,joules,J"},
    {"joule.format", "J"},
    {"watt.variants", "watt,watts,W"},
    {"watt.format", "W"},
    {"pascal.variants", "pascal,pascals,Pa"},
    {"pascal.format", "Pa"},
    {"hertz.variants", "hertz,Hz"},
    {"hertz.format", "Hz"},
    {"volt.variants", "volt,volts,V"},
    {"volt.format", "V"},
    {"ohm.variants", "ohm,ohms,Ω,Ω"},
    {"ohm.format", "Ω"},
    {"coulomb.variants", "coulomb,coulombs"},
    {"coulomb.format", "C"},
    {"calorie.variants", "calorie,calories,cal"},
    {"calorie.format", "cal"},
    {"watt_hour.variants", "watt-hour,watt-hours,watt hour,watt hours,Wh"},
    {"watt_hour.format", "Wh"},
    {"electronvolt.variants", "electronvolt,electronvolts,electron volt,electron volts,eV"},
    {"electronvolt.format", "eV"},
    {"btu.variants", "BTU,Btu,btu,British thermal unit,British thermal units"},
    {"btu.format", "BTU"},
    {"bar.variants", "bar,bars"},
    {"bar.format", "bar"},
    {"atmosphere.variants", "atm,atmosphere,atmospheres"},
    {"atmosphere.format", "atm"},
    {"psi.variants", "psi"},
    {"psi.format", "psi"},
    {"mmhg.variants", "mmHg,millimetre of mercury,millimetres of mercury,millimeter of mercury,millimeters of mercury"},
    {"mmhg.format", "mmHg"},
    {"mile_per_hour.variants", "mph,mile per hour,miles per hour"},
    {"mile_per_hour.format", "mph"},
    {"kilometre_per_hour.variants", "kph,kmh,kilometre per hour,kilometres per hour,kilometer per hour,kilometers per hour"},
    {"kilometre_per_hour.format", "km/h"},
    {"knot.variants", "knot,knots"},
    {"knot.format", "kn"},
    {"astronomical_unit.variants", "au,AU,astronomical unit,astronomical units"},
    {"astronomical_unit.format", "au"},
    {"light_year.variants", "light-year,light-years,light year,light years,lightyear,lightyears,ly"},
    {"light_year.format", "ly"},
    {"parsec.variants", "parsec,parsecs,pc"},
    {"parsec.format", "pc"},
    {"short_ton.variants", "ton,tons,short ton,short tons"},
    {"short_ton.format", "ton"},
    {"long_ton.variants", "long ton,long tons"},
    {"long_ton.format", "long ton"},
    {"thou.variants", "thou,mil,mils"},
    {"thou.format", "mil"},
    {"grain.variants", "grain,grains"},
    {"grain.format", "gr"},
    {"troy_ounce.variants", "troy ounce,troy ounces,ozt,oz t"},
    {"troy_ounce.format", "oz t"},
    // Currency formats.
    {"AED.format", "%@ Dh"},
    {"AFN.format", "%@ Af"},
    {"ALL.format", "%@ L"},
    {"AMD.format", "%@ Դ"},
    {"ANG.format", "ƒ %@"},
    {"AOA.format", "%@ Kz"},
    {"ARS.format", "%@ ARS"},
    {"AUD.format", "$%@ AUD"},
    {"AWG.format", "%@ Afl."},
    {"AZN.format", "%@ man."},
    {"BAM.format", "%@ KM"},
    {"BBD.format", "%@ BBD"},
    {"BDT.format", "%@ Tk"},
    {"BGN.format", "%@ лв."},
    {"BHD.format", "%@ BD"},
    {"BIF.format", "%@ FBu"},
    {"BMD.format", "$ %@"},
    {"BND.format", "B$ %@"},
    {"BOB.format", "Bs %@"},
    {"BRL.format", "R$ %@"},
    {"BSD.format", "B$ %@"},
    {"BTC.format", "%@ B⃦"},
    {"BTN.format", "Nu. %@"},
    {"BWP.format", "%@ BWP"},
    {"BYN.format", "%@ BYN"},
    {"BYR.format", "%@ BYR"},
    {"BZD.format", "BZ$ %@"},
    {"CAD.format", "$%@ CAD"},
    {"CDF.format", "%@ FC"},
    {"CHF.format", "%@ SFr."},
    {"CLP.format", "%@ CLP"},
    {"CNY.format", "%@ ¥"},
    {"COP.format", "$%@ COP"},
    {"CRC.format", "%@ ₡"},
    {"CUP.format", "$MN %@"},
    {"CVE.format", "%@ CVE"},
    {"CZK.format", "%@ Kč"},
    {"DJF.format", "%@ Fdj"},
    {"DKK.format", "%@ kr."},
    {"DOP.format", "RD$ %@"},
    {"DZD.format", "%@ DA"},
    {"EGP.format", "£%@ EGP"},
    {"ERN.format", "%@ Nfk"},
    {"ETB.format", "%@ Br"},
    {"EUR.format", "€ %@"},
    {"FJD.format", "FJ$ %@"},
    {"FKP.format", "£ %@"},
    {"GBP.format", "£ %@"},
    {"GEL.format", "%@ lari"},
    {"GHS.format", "GH₵ %@"},
    {"GIP.format", "%@ GIP"},
    {"GMD.format", "%@ D"},
    {"GNF.format", "%@ FG"},
    {"GTQ.format", "%@ Q"},
    {"GYD.format", "G$ %@"},
    {"HKD.format", "HK$ %@"},
    {"HNL.format", "L %@"},
    {"HRK.format", "%@ Kn"},
    {"HTG.format", "%@ G"},
    {"HUF.format", "%@ Ft"},
    {"IDR.format", "Rp %@"},
    {"ILS.format", "%@ NIS"},
    {"INR.format", "INR %@"},
    {"IQD.format", "%@ IQD"},
    {"IRR.format", "%@ IR"},
    {"ISK.format", "%@ kr"},
    {"JMD.format", "%@ JMD"},
    {"JOD.format", "%@ JD"},
    {"JPY.format", "¥ %@"},
    {"KES.format", "%@ KSh"},
    {"KGS.format", "%@ sом"},
    {"KHR.format", "%@ R."},
    {"KMF.format", "%@ FC"},
    {"KPW.format", "￦ %@"},
    {"KRW.format", "￦ %@"},
    {"KWD.format", "%@ KD"},
    {"KYD.format", "$ %@"},
    {"KZT.format", "%@ T"},
    {"LAK.format", "%@ K"},
    {"LBP.format", "%@ .ل.ل"},
    {"LKR.format", "Rs %@"},
    {"LRD.format", "L$ %@"},
    {"LSL.format", "M %@"},
    {"LTL.format", "%@ Lt"},
    {"LVL.format", "%@ Ls"},
    {"LYD.format", "%@ LD"},
    {"MAD.format", "%@ Dh"},
    {"MDL.format", "%@ lei"},
    {"MGA.format", "Ar %@"},
    {"MKD.format", "%@ den."},
    {"MMK.format", "K %@"},
    {"MNT.format", "%@ ₮"},
    {"MOP.format", "MOP$ %@"},
    {"MRO.format", "%@ UM"},
    {"MUR.format", "Rs %@"},
    {"MVR.format", "Rf %@"},
    {"MWK.format", "%@ MK"},
    {"MXN.format", "$ %@"},
    {"MYR.format", "RM %@"},
    {"MZN.format", "%@ MT"},
    {"NAD.format", "N$ %@"},
    {"NGN.format", "%@ ₦"},
    {"NIO.format", "C$ %@"},
    {"NOK.format", "%@ kr"},
    {"NPR.format", "₨ %@"},
    {"NZD.format", "$%@ NZD"},
    {"OMR.format", "%@ RO"},
    {"PAB.format", "%@ B/."},
    {"PEN.format", "%@ S/."},
    {"PGK.format", "%@ K"},
    {"PHP.format", "%@ ₱"},
    {"PKR.format", "Rs %@"},
    {"PLN.format", "%@ zł"},
    {"PYG.format", "%@ ₲"},
    {"QAR.format", "%@ QR"},
    {"RON.format", "%@ lei"},
    {"RSD.format", "%@ RSD"},
    {"RUB.format", "%@ ₽"},
    {"RWF.format", "%@ RF"},
    {"SAR.format", "%@ SR"},
    {"SBD.format", "SI$ %@"},
    {"SCR.format", "%@ SR"},
    {"SDG.format", "%@ £Sd"},
    {"SEK.format", "%@ kr"},
    {"SGD.format", "S$ %@"},
    {"SHP.format", "£%@ SHP"},
    {"SLL.format", "%@ Le"},
    {"SOS.format", "%@ So."},
    {"SRD.format", "$ %@"},
    {"SSP.format", "%@ SSP"},
    {"STD.format", "%@ Db"},
    {"SVC.format", "%@ ₡"},
    {"SYP.format", "S£ %@"},
    {"SZL.format", "E %@"},
    {"THB.format", "฿ %@"},
    {"TJS.format", "%@ TJS"},
    {"TMT.format", "%@ TMT"},
    {"TND.format", "%@ TD"},
    {"TOP.format", "T$ %@"},
    {"TRY.format", "₺%@"},
    {"TTD.format", "TT$ %@"},
    {"TWD.format", "NT$ %@"},
    {"TZS.format", "%@ TSh"},
    {"UAH.format", "%@ UAH"},
    {"UGX.format", "%@ USh"},
    {"USD.format", "$%@"},
    {"UYU.format", "$U %@"},
    {"UZS.format", "%@ som"},
    {"VEF.format", "Bs.F. %@"},
    {"VND.format", "%@ ₫"},
    {"VUV.format", "%@ VT"},
    {"WST.format", "WS$ %@"},
    {"XAF.format", "%@ FCFA"},
    {"XCD.format", "EC$ %@"},
    {"XOF.format", "%@ CFA"},
    {"XPF.format", "%@ F"},
    {"YER.format", "%@ YER"},
    {"ZAR.format", "R %@"},
    {"ZMW.format", "%@ ZMK"},
    // Currency words that are documented word for word.
    {"USD.variants", "dollar USA,dollars USA,dollar,USD,dollars,U.S. Dollars,U.S. Dollar,USA Dollars,USA Dollar,$"},
    {"EUR.variants", "Euro,€,euro,euros"},
    {"GBP.variants", "Pound sterling,Pounds sterling,£,￡,british pound,british pounds"},
    {"JPY.variants", "Japanese Yen,Yen,¥,yen"},
    {"CNY.variants", "Chinese Yuans,Chinese Yuan,yuan,yuans,元,RMB"},
    {"CAD.variants", "Canadian Dollars,Canadian Dollar,CA$,$ CAD,$CAD"},
    {"CZK.variants", "Czech Korunas,Czech Koruna,Kč"},
    {"BTC.variants", "Bitcoins,Bitcoin,B⃦,xbt"},
    {"BYR.variants", "BYR"},
};

constexpr std::string_view kCurrencyCodes =
    "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB "
    "BRL BSD BTC BTN BWP BYN BYR BZD CAD CDF CHF CLP CNY COP CRC CUP CVE CZK DJF "
    "DKK DOP DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD HKD HNL "
    "HRK HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD "
    "KYD KZT LAK LBP LKR LRD LSL LTL LVL LYD MAD MDL MGA MKD MMK MNT MOP MRO MUR "
    "MVR MWK MXN MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PYG "
    "QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLL SOS SRD SSP STD SVC SYP "
    "SZL THB TJS TMT TND TOP TRY TTD TWD TZS UAH UGX USD UYU UZS VEF VND VUV WST "
    "XAF XCD XOF XPF YER ZAR ZMW ";

constexpr std::string_view kPrefixes[] = {"yocto", "zepto", "atto", "femto", "pico", "nano", "micro",
                                          "milli", "centi", "deci",  "deca", "hecto", "kilo",  "mega",
                                          "giga",  "tera",  "peta",  "exa",  "zetta", "yotta", "kibi",
                                          "mebi",  "gibi",  "tebi",  "pebi", "exbi",  "zebi",  "yobi"};
// Units that are also generated with every prefix.
constexpr std::string_view kPrefixedUnits[] = {"meter", "litre", "gram", "tonne", "bit", "byte", "second"};

const StringsParser& builtin() {
  static const StringsParser parser = [] {
    StringsParser p;
    p.parse(builtin_en_strings());
    return p;
  }();
  return parser;
}

std::vector<std::string> codes() {
  std::vector<std::string> out;
  std::string_view rest = kCurrencyCodes;
  while (!rest.empty()) {
    size_t space = rest.find(' ');
    if (space != 0) out.emplace_back(rest.substr(0, space));
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  return out;
}

std::vector<std::string> words_of(const std::string& key) {
  std::optional<std::string_view> value = builtin().get(key);
  return value ? split_variants(*value) : std::vector<std::string>{};
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(BuiltinVocabulary, ListedEntriesHaveTheirDocumentedValues) {
  for (const Listed& entry : kListed) {
    std::optional<std::string_view> value = builtin().get(entry.key);
    ASSERT_NE(value, std::nullopt) << entry.key;
    EXPECT_EQ(*value, entry.value) << entry.key;
  }
}

TEST(BuiltinVocabulary, EveryCurrencyHasAFormatAndWords) {
  std::vector<std::string> all = codes();
  ASSERT_EQ(all.size(), 159u);
  for (const std::string& code : all) {
    std::optional<std::string_view> format = builtin().get(code + ".format");
    ASSERT_NE(format, std::nullopt) << code;
    EXPECT_NE(format->find("%@"), std::string::npos) << code;
    std::vector<std::string> words = words_of(code + ".variants");
    EXPECT_FALSE(words.empty()) << code;
    for (const std::string& word : words) EXPECT_FALSE(word.empty()) << code;
  }
}

TEST(BuiltinVocabulary, HoldsOnlyDocumentedKeysAndCurrencyWords) {
  std::set<std::string, std::less<>> expected;
  for (const Listed& entry : kListed) expected.emplace(entry.key);
  for (const std::string& code : codes()) expected.insert(code + ".variants");
  for (const auto& [key, value] : builtin().entries()) EXPECT_TRUE(expected.count(key)) << key;
  EXPECT_EQ(builtin().size(), expected.size());
}

TEST(BuiltinVocabulary, RoubleWordsRunFromTheFullNameToTheSign) {
  std::vector<std::string> words = words_of("RUB.variants");
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "russian rouble");
  EXPECT_EQ(words.back(), "₽");
  auto at = words.begin();
  for (std::string_view word : {"rouble", "ruble", "rubles", "roubles", "₽"}) {
    at = std::find(at, words.end(), word);
    ASSERT_NE(at, words.end()) << word << " missing or out of order";
  }
}

TEST(BuiltinVocabulary, OnlyThreeWordsAreSharedBetweenCurrencies) {
  // The detector ignores case, so words that differ only in case are shared too.
  std::map<std::string, std::set<std::string>> owners;
  for (const std::string& code : codes()) {
    for (const std::string& word : words_of(code + ".variants")) owners[ascii_lower(word)].insert(code);
  }
  std::map<std::string, std::set<std::string>> shared;
  for (const auto& [word, who] : owners) {
    if (who.size() > 1) shared.emplace(word, who);
  }
  std::map<std::string, std::set<std::string>> expected = {
      {"fc", {"CDF", "KMF"}}, {"manat", {"AZN", "TMT"}}, {"kwacha", {"MWK", "ZMW"}}};
  EXPECT_EQ(shared, expected);
  EXPECT_TRUE(contains(words_of("CDF.variants"), "FC"));
  EXPECT_TRUE(contains(words_of("AZN.variants"), "Manat"));
  EXPECT_TRUE(contains(words_of("TMT.variants"), "Manat"));
  EXPECT_TRUE(contains(words_of("ZMW.variants"), "Kwacha"));
  EXPECT_EQ(owners["¥"], std::set<std::string>{"JPY"});
  EXPECT_EQ(owners["$"], std::set<std::string>{"USD"});
  EXPECT_TRUE(contains(words_of("TWD.variants"), " NTD"));
}

TEST(BuiltinVocabulary, CurrencyWordsLeaveOtherWordsAlone) {
  // Exact spelling is looked up before the lower-case form, so a currency word
  // that differs from a unit word only in case would still take it over.
  std::set<std::string> currency_keys;
  for (const std::string& code : codes()) {
    currency_keys.insert(code + ".variants");
    currency_keys.insert(code + ".format");
  }
  std::set<std::string> taken;
  for (const auto& [key, value] : builtin().entries()) {
    bool words = key.ends_with(".variants") || key.ends_with(".templates");
    if (!words || currency_keys.count(key)) continue;
    for (const std::string& word : split_variants(value)) taken.insert(ascii_lower(word));
  }
  for (std::string_view prefix : kPrefixes) {
    std::string symbol(*builtin().get(std::string(prefix) + ".symbol"));
    std::string long_form(*builtin().get(std::string(prefix) + ".prefix"));
    for (std::string_view unit : kPrefixedUnits) {
      std::string name(unit);
      taken.insert(ascii_lower(symbol + std::string(*builtin().get(name + ".format"))));
      for (const std::string& word : words_of(name + ".variants")) taken.insert(ascii_lower(long_form + word));
    }
  }
  ASSERT_TRUE(taken.count("km"));  // the generated words are really there
  for (const std::string& code : codes()) {
    for (const std::string& word : words_of(code + ".variants")) {
      EXPECT_FALSE(taken.count(ascii_lower(word))) << code << " takes '" << word << "'";
    }
  }
}

TEST(BuiltinVocabulary, MultiLineValueIsNotAnEntry) {
  std::string_view text = builtin_en_strings();
  ASSERT_NE(text.find("\"description\" = \""), std::string_view::npos);
  EXPECT_EQ(builtin().get("description"), std::nullopt);
  for (const auto& [key, value] : builtin().entries()) {
    EXPECT_EQ(key.find_first_of("\r\n\""), std::string::npos) << key;
    EXPECT_EQ(value.find_first_of("\r\n\""), std::string::npos) << key;
  }
}

TEST(BuiltinVocabulary, UsesCrLfLineEnds) {
  std::string_view text = builtin_en_strings();
  ASSERT_TRUE(text.ends_with("\r\n"));
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
}

}  // namespace
}  // namespace ravix::locale
