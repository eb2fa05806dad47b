/*
 * Builds a two-sheet workbook of geometry formulas from constant tables. Each sheet lists its
 * figures as row blocks: input symbols and stored values in D and E, result names, marked formula
 * texts and live formulas in F to H, and remarks in I. PutHeader writes a sheet's header row.
 * PutFigures then writes and merges every table entry, colours the result columns per figure,
 * unlocks the input column and protects the sheet. Each Build function adds its own title and
 * fills afterwards, and FigureBlocks exposes the same figure row ranges and diagrams for each
 * sheet name.
 */
#include "tools/sheet/figures_book.h"

#include <iterator>
#include <span>
#include <string>

namespace tarnix {
namespace {

using sheet::Rgb;
using sheet::Sheet;

// kSilver fills the header row; kGold fills the volume sheet's A and E columns and kLightTurquoise
// its B column; kYellow fills the area sheet's E column.
constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kGold{255, 204, 0};
constexpr Rgb kLightTurquoise{204, 255, 255};
constexpr Rgb kYellow{255, 255, 0};
// Name, formula-text and result cells of figure k take kPastels[k % 8].
constexpr Rgb kPastels[] = {
    {255, 255, 153}, {204, 255, 204}, {153, 204, 255}, {255, 153, 204},
    {204, 153, 255}, {255, 204, 153}, {221, 235, 247}, {242, 220, 219},
};

// Set as the note on each header row's E cell, the column that PutFigures later unlocks for input.
constexpr std::string_view kInputNote = "作者:\n在以下单元格内输入已知参数值。";
// A spreadsheet number format: three decimals, with negatives in red within parentheses; it is
// applied to area-sheet results that lack the degrees flag.
constexpr std::string_view kResultFormat = "0.000_);[Red]\\(0.000\\)";
// Three decimals followed by a degree sign, for results flagged as degrees.
constexpr std::string_view kDegreeFormat = "#0.000\"°\"";

// A figure owns rows first..last: PutFigures merges its number in A, its name in B and an empty C
// over those rows, and lays the pastel band over F to H; diagram only reaches FigureBlocks.
struct Figure {
  int first, last;
  const char* name;
  FigureDiagram diagram;
};

// An input: its symbol in D and its stored value or formula in E, both over
// rows first..last; "" stores nothing.
struct Input {
  int first, last;
  const char* symbol;
  const char* stored;
};

// A result: its formula text in G and formula in H over rows first..last.
// Its name in F covers the following results whose name is empty as well.
// In the formula text, "^{...}" marks characters set raised (exponents) and
// "_{...}" characters set lowered (indices); the braces are not part of it.
struct Result {
  int first, last;
  const char* name;
  const char* formula;
  const char* text;
  bool degrees = false;  // an angle in degrees ("面积" shows it with "°")
};

struct Remark {
  int first, last;
  const char* text;
};

// Views of one sheet's constant tables. The figures must be non-empty and ordered by row, because
// the unlocked E range runs from the first figure's first row to the last figure's last row.
struct SheetContent {
  std::span<const Figure> figures;
  std::span<const Input> inputs;
  std::span<const Result> results;
  std::span<const Remark> remarks;
};

using D = FigureDiagram;

// ---- "体积" ----

constexpr Figure kVolumeFigures[] = {
    {2, 4, "正方形", D::Square},          {5, 7, "长方形", D::Rectangle},
    {8, 10, "平行四边形", D::Parallelogram}, {11, 14, "梯形", D::Trapezoid},
    {15, 18, "圆形", D::Circle},          {19, 22, "圆环", D::Ring},
    {23, 25, "正方体", D::Cube},          {26, 28, "长方体", D::Cuboid},
    {29, 32, "圆柱体", D::Cylinder},      {33, 36, "斜底截圆柱", D::ObliqueCylinder},
    {37, 40, "正六角柱\n", D::HexagonalPrism}, {41, 44, "正方角锥台", D::Frustum},
    {45, 47, "球体", D::Sphere},          {48, 50, "圆锥", D::Cone},
    {51, 54, "截头圆锥", D::ConeFrustum},
};

// Stored texts starting with "=" are formulas: row 43's h1 is derived from E41, E42 and E44, and
// it sits in the unlocked column like the typed values.
constexpr Input kVolumeInputs[] = {
    {2, 2, "a", "4"},   {3, 3, "d", ""},    {4, 4, "a", ""},
    {5, 5, "a", "2"},   {6, 6, "b", "3"},   {7, 7, "A", "6"},
    {8, 8, "b", "4"},   {9, 9, "h", "5"},   {10, 10, "A", ""},
    {11, 11, "a", ""},  {12, 12, "b", ""},  {13, 13, "h", ""},  {14, 14, "A", ""},
    {15, 15, "r", ""},  {16, 16, "d", ""},  {17, 17, "l", ""},  {18, 18, "A", ""},
    {19, 19, "R", ""},  {20, 20, "r", ""},  {21, 22, "s", ""},
    {23, 25, "a", "3"},
    {26, 26, "a", "3"}, {27, 27, "b", "4"}, {28, 28, "h", "5"},
    {29, 30, "r", "3"}, {31, 32, "h", "4"},
    {33, 33, "h1", "3"}, {34, 34, "h", "4"}, {35, 36, "r", "5"},
    {37, 38, "a", "8"}, {39, 40, "h", "75"},
    {41, 41, "a", "1"}, {42, 42, "b", "2"},
    {43, 43, "h1（斜边高）", "=POWER((E44^2+0.25*(E41^2+E42^2-2*E41*E42)),0.5)"},
    {44, 44, "h", "3"},
    {45, 47, "r", ""},
    {48, 48, "r", ""},  {49, 49, "l", ""},  {50, 50, "h", ""},
    {51, 51, "r1", ""}, {52, 52, "r2", ""}, {53, 53, "l", ""},  {54, 54, "h", ""},
};

// Formulas read the E cells of their own figure's rows; for example, row 5's "=E5*E6" with the
// defaults a 2 and b 3 gives 6. On this sheet π is written as 3.14, and the results get no number
// format because PutFigures runs with result_formats false.
constexpr Result kVolumeResults[] = {
    {2, 2, "面积A", "=E2^2", "A＝a^{2}"},
    {3, 3, "对角线d", "=E2*2^(1/2)", "d＝2^{1/2}*a"},
    {4, 4, "边长a", "=E3/2^(1/2)", "a＝d/2^{1/2}"},
    {5, 5, "面积A", "=E5*E6", "A＝a*b"},
    {6, 6, "对角线d", "=(E5*E5+E6*E6)^(1/2)", "d＝(a^{2}+b^{2})^{1/2}"},
    {7, 7, "边长b", "=E7/E5", "b＝A/a"},
    {8, 9, "面积A", "=E8*E9", "A＝bh"},
    {10, 10, "高度h", "=E10/E8", "h＝A/b"},
    {11, 13, "面积A", "=(E11+E12)*E13/2", "A＝(a+b)h/2"},
    {14, 14, "高度h", "=2*E14/(E11+E12)", "h＝2A/(a+b)"},
    {15, 15, "面积A", "=3.14*E15*E15", "A＝πr^{2}"},
    {16, 16, "", "=3.14*E16*E16/4", "A＝πd^{2}/4"},
    {17, 17, "弧长l", "=2*3.14*E15", "l＝2πr，l＝πd"},
    {18, 18, "半径r", "=POWER(E18/3.14,0.5)", "r＝（A/π）^{1/2}"},
    {19, 20, "面积A", "=3.14*(E19*E19-E20*E20)", "A＝π（R^{2}-r^{2})"},
    {21, 22, "圆环S", "=E19-E20", "s＝R-r"},
    {23, 24, "表面积A", "=6*E23*E23", "A＝6a^{2}"},
    {25, 25, "体积V", "=E23^3", "V＝a^{3}"},
    {26, 27, "表面积A", "=2*(E26*E27+E26*E28+E27*E28)", "A＝2(ab+ah+bh)"},
    {28, 28, "体积V", "=E26*E27*E28", "V＝abh"},
    {29, 30, "侧表面积M", "=2*3.14*E29*E31", "M＝2πrh"},
    {31, 32, "体积V", "=3.14*E29^2*E31", "V＝πr^{2}h"},
    {33, 34, "侧表面积M", "=3.14*E35*(E33+E34)", "M＝πr(h_{1}+h)"},
    {35, 36, "体积V", "=3.14*E35^2*(E33+E34)/2", "V＝πr^{2}(h_{1}+h)/2"},
    {37, 38, "表面积S", "=5.1962*E37^2+6*E37*E39", "S＝5.1962a^{2}+6ah"},
    {39, 40, "体积V", "=2.5981*E37^2*E39", "V=2.5981a^{2}h"},
    {41, 42, "表面积S", "=E41^2+E42^2+2*(E41+E42)*E43", "S=a^{2}+b^{2}+2(a+b)h_{1}"},
    {43, 44, "体积V", "=(E41^2+E42^2+E41*E42)*E44/3", "V=(a^{2}+b^{2}+ab)h/3"},
    {45, 45, "表面积S", "=4*3.14*E45^2", "S=4πr^{2}"},
    {46, 47, "体积V", "=4*3.14*E45^3/3", "V=4πr^{3}/3"},
    {48, 48, "侧表面积M", "=3.14*E48*E49", "M=πrl"},
    {49, 49, "侧表面积M", "=3.14*E48*POWER((E48^2+E50^2),0.5)", "M=πr（r^{2}+h^{2}）^{1/2}"},
    {50, 50, "体积V", "=3.14*E48^2*E50/3", "V=πr^{2}h/3"},
    {51, 52, "侧表面积M", "=3.14*E53*(E51+E52)", "M=πl（r_{1}+r_{2}）"},
    {53, 54, "体积V", "=3.14*E54*(E51^2+E52^2+E51*E52)/3", "V=πh（r_{1}^{2}+r_{2}^{2}+r_{1}*r_{2}）/3"},
};

// Row 50 has no remark, so I50 stays empty.
constexpr Remark kVolumeRemarks[] = {
    {2, 2, "已知边a，求面积"},   {3, 3, "求对角线"},   {4, 4, "已知对角线，求边a"},
    {5, 5, "已知边a、b，求面积"}, {6, 6, "求对角线"},   {7, 7, "a、b换算"},
    {8, 9, "求面积"},   {10, 10, "已知面积、边b，求高度"},
    {11, 13, "求面积"}, {14, 14, "求高度"},
    {15, 16, "求面积"}, {17, 17, "求弧长"},   {18, 18, "已知面积，求半径"},
    {19, 20, "求面积"}, {21, 22, "求圆环宽度"},
    {23, 24, "求表面积"}, {25, 25, "求体积"},
    {26, 27, "求表面积"}, {28, 28, "求体积"},
    {29, 30, "求侧面积"}, {31, 32, "求体积"},
    {33, 34, "求侧面积"}, {35, 36, "求体积"},
    {37, 38, "求表面积"}, {39, 40, "求体积"},
    {41, 42, "求表面积"}, {43, 44, "求体积"},
    {45, 45, "求表面积"}, {46, 47, "求体积"},
    {48, 49, "求侧面积"},
    {51, 52, "求侧面积"}, {53, 54, "求体积"},
};

// ---- "面积" ----

constexpr Figure kAreaFigures[] = {
    {3, 7, "任意三角形", D::Triangle},  {8, 14, "正n边形", D::RegularPolygon},
    {15, 19, "扇形", D::Sector},        {20, 26, "弓形", D::Segment},
    {27, 31, "角缘面积", D::Fillet},    {32, 35, "椭圆", D::Ellipse},
    {36, 37, "椭圆角缘", D::EllipticCorner}, {38, 39, "抛物线", D::Parabola},
    {40, 45, "台体", D::Frustum},       {46, 48, "截头圆柱", D::ObliqueCylinder},
    {49, 53, "球", D::Sphere},          {54, 57, "球冠", D::SphericalCap},
    {58, 61, "契形体", D::Wedge},       {62, 65, "棱柱体", D::Prismoid},
    {66, 69, "路基坡道", D::Ramp},
};

// Row 7's s is the half perimeter; with the defaults 4, 6 and 3 it is 6.5, the value the Heron
// formula in H4 reads.
constexpr Input kAreaInputs[] = {
    {3, 3, "a", "4"},    {4, 4, "b", "6"},    {5, 5, "c", "3"},   {6, 6, "h", "2.4"},
    {7, 7, "s", "=(E3+E4+E5)/2"},
    {8, 9, "n", "6"},    {10, 12, "s", "0.26"}, {13, 14, "R", "0"},
    {15, 15, "r", "9"},  {16, 17, "l", "56.52"}, {18, 19, "α(°)", "135"},
    {20, 20, "r", "1.1"}, {21, 23, "h", "0.8"}, {24, 26, "c", "2.117"},
    {27, 28, "R", "60"}, {29, 31, "α(°)", "50"},
    {32, 33, "a", "6"},  {34, 35, "b", "4"},
    {36, 36, "a", "8"},  {37, 37, "b", "4"},
    {38, 38, "a", "5"},  {39, 39, "b", "3"},
    {40, 40, "n", "7"},  {41, 41, "h", "5"},  {42, 42, "a1", "3"}, {43, 43, "a2", "4"},
    {44, 44, "A1", "100"}, {45, 45, "A2", "125"},
    {46, 46, "R", "5"},  {47, 47, "h1", "7"}, {48, 48, "h2", "9"},
    {49, 51, "r", "6"},  {52, 53, "D", "12"},
    {54, 54, "r", "10"}, {55, 55, "h", "6"},  {56, 57, "a", "10"},
    {58, 58, "a", "6"},  {59, 59, "b", "5"},  {60, 60, "c", "6"},  {61, 61, "h", "5"},
    {62, 62, "A1", "4"}, {63, 63, "A2", "4"}, {64, 64, "Am", "4"}, {65, 65, "l", "3"},
    {66, 66, "n", "1"},  {67, 67, "i", "0.05"}, {68, 68, "a", "13"}, {69, 69, "l", "50"},
};

// Some formulas read earlier results in H instead of inputs: H8 feeds rows 11 to 14, H12 feeds row
// 10, H22/H23 and H25/H26 feed the segment areas, and H40/H41 feed the frustum volume. Row 3
// yields an empty text when h is 0. Rows 15 and 20 have no result, so G and H stay empty there.
// Entries with an empty name extend the previous name's F cell, so "角度（°）" covers F5:F7.
constexpr Result kAreaResults[] = {
    {3, 3, "面积（A）", "=IF(E6=0,\"\",E4*E6/2)", "A=b*h/2"},
    {4, 4, "", "=SQRT(E7*(E7-E3)*(E7-E4)*(E7-E5))", "A=sqrt((s*(s-a)*(s-b)*(s-c))"},
    {5, 5, "角度（°）", "=ACOS((E4^2+E5^2-E3^2)/(2*E4*E5))*180/PI()",
     "∠A=acos((b^2+c^2-a^2)/(2*b*c))", true},
    {6, 6, "", "=ACOS((E3^2+E5^2-E4^2)/(2*E3*E5))*180/PI()", "∠B=acos((a^2+c^2-b^2)/(2*a*c))",
     true},
    {7, 7, "", "=ACOS((E4^2+E3^2-E5^2)/(2*E3*E4))*180/PI()", "∠C=acos((b^2+a^2-c^2)/(2*a*b))",
     true},
    {8, 8, "圆心角（α）", "=360/E8", "α=360/n", true},
    {9, 9, "内角（β）", "=180*(E8-2)/E8", "β=180-α=180*(n-2)/n", true},
    {10, 10, "面积（A）", "=E8*E10*H12/2", "A=n*s*r/2"},
    {11, 11, "外接圆（R）", "=(E10/2)/SIN(H8*PI()/180/2)", "R=(s/2)/sin(α/2)"},
    {12, 12, "内切圆（r）", "=(E10/2)/TAN(H8*PI()/180/2)", "r=(s/2)/tan(α/2)"},
    {13, 13, "面积（A）", "=E8*E13^2*SIN(H8*PI()/180/2)*COS(H8*PI()/180/2)",
     "A=n*R^2*sin(α/2)*cos(α/2)"},
    {14, 14, "边长（s）", "=2*E13*SIN(H8*PI()/180/2)", "s=2*R*sin(α/2)"},
    {16, 16, "面积（A）", "=E16*E15/2", "A=l*r/2"},
    {17, 17, "圆心角（α）", "=E16/E15*180/PI()", "α=l/r", true},
    {18, 18, "面积（A）", "=PI()*E18*E15^2/360", "A=0.008727*α*r^2"},
    {19, 19, "弧长（l）", "=PI()*E18*E15/180", "l=0.01745*α*r"},
    {21, 21, "面积（A）", "=(H22*E20-H23*(E20-E21))/2", "A=(l*r-c*(r-h))/2"},
    {22, 22, "弧长（l）", "=2*E20*ASIN(H23/(2*E20))", "l=2*r*asin(c/(2*r))"},
    {23, 23, "弦长（c）", "=2*SQRT(E21*(2*E20-E21))", "c=2*sqrt(h*(2*r-h))"},
    {24, 24, "面积（A）", "=(H25*E20-E24*(E20-H26))/2", "A=(l*r-c*(r-h))/2"},
    {25, 25, "弧长（l）", "=2*E20*ASIN(E24/(2*E20))", "l=2*r*asin(c/(2*r))"},
    {26, 26, "矢高（h）", "=E20-SQRT(E20^2-E24^2/4)", "h=r-sqrt(r^2-c^2/4)"},
    {27, 31, "面积（A）", "=E27^2*(TAN(E29*PI()/360)-E29*PI()/360)",
     "A=R^2*(tan(α/2)-pi()*α/360)"},
    {32, 33, "面积（A）", "=PI()*E32*E34", "A=PI()*a*b"},
    {34, 35, "周长（S）", "=PI()*SQRT(2*(E32^2+E34^2)-(E32-E34)^2/22)",
     "S≈pi()*sqrt(2*(a^2+b^2)-(a-b)^2/22)"},
    {36, 37, "面积（A）", "=E36*E37*(1-PI()/4)", "A=a*b*(1-pi()/4)"},
    {38, 39, "面积（A）", "=4/3*E38*E39", "A=4/3*a*b"},
    {40, 40, "上面积（A1）", "=E40*E42^2/TAN(PI()/E40)/4", "A1=n*a1^2/tan(pi()/n)/4"},
    {41, 41, "下面积（A2）", "=E40*E43^2/TAN(PI()/E40)/4", "A2=n*a2^2/tan(pi()/n)/4"},
    {42, 42, "侧面积（As）", "=E40*(E42+E43)*SQRT(E41^2+((E43-E42)/TAN(PI()/E40))^2/4)/2",
     "As=n*(a1+a2)*h1/2"},
    {43, 43, "体积（V）", "=E41*(H40+H41+SQRT(H40*H41))/3", "V=h*(A1+A2+sqrt(A1*A2))/3"},
    {44, 45, "体积（V）", "=E41*(E44+E45+SQRT(E44*E45))/3", "V=h*(A1+A2+sqrt(A1*A2))/3"},
    {46, 46, "倾角（α）", "=ATAN((E48-E47)/2/E46)*180/PI()", "α=atan((h2-h1)/2/R)", true},
    {47, 47, "斜径（D）", "=SQRT((E48-E47)^2+4*E46^2)", "D=sqrt((h2-h1)^2+4*R^2)"},
    {48, 48, "体积（V）", "=PI()*E46^2*(E48+E47)/2", "V=pi()*R^2*(h1+h2)/2"},
    {49, 49, "体积（V）", "=4*PI()*E49^3/3", "V=4*pi()*r^3/3"},
    {50, 50, "表面积（A）", "=4*PI()*E49^2", "A=4*pi()*r^2"},
    {51, 51, "直径（D）", "=2*E49", "D=2*r"},
    {52, 52, "体积（V）", "=PI()*E52^3/6", "V=pi()*D^3/6"},
    {53, 53, "表面积（A）", "=PI()*E52^2", "A=pi()*D^2"},
    {54, 54, "体积（V）", "=PI()*E55^2*(3*E54-E55)/3", "V=pi()*h^2*(3*r-h)/3"},
    {55, 55, "侧面积（As）", "=2*PI()*E54*E55", "As=2*pi()*r*h"},
    {56, 56, "体积（V）", "=PI()*E55*(E56^2+E54^2-E54*SQRT(E54^2-E56^2))/3",
     "V=pi()*h*(a^2+r^2-r*sqrt(r^2-a^2))/3"},
    {57, 57, "侧面积（As）", "=2*PI()*E54*(E54-SQRT(E54^2-E56^2))",
     "As=2*pi()*r*(r-sqrt(r^2-a^2))"},
    {58, 61, "体积（V）", "=(2*E58+E60)*E59*E61/6", "V=(2*a+c)*b*h/6"},
    {62, 65, "体积（V）", "=E65*(E62+4*E64+E63)/6", "V=l*(A1+4*Am+A2)/6"},
    {66, 69, "体积（V）", "=(E67*E69)^2*(3*E68+2*E66*E67*E69*(1-E66*E67))*(1/E67-E66)/6",
     "V=i^2*l^2*(3*a+2*n*i*l*(1-n*I))*(1/i-n)/6"},
};

constexpr Remark kAreaRemarks[] = {
    {3, 5, "a、b、c为三角形的三条边长。"}, {6, 6, "h为b边上的高。"}, {7, 7, "s=(a+b+c)/2"},
    {8, 9, "n为正多边形边数"}, {10, 12, "已知边数n,边长s，求A,R,r"},
    {13, 14, "已知边数n,外接圆R，求A,s"},
    {15, 15, "r为扇形半径。"}, {16, 17, "已知弧长 l，求面积A与圆心角α"},
    {18, 19, "已知圆心角α，求面积A与弧长l"},
    {20, 20, "r为扇形半径。"}, {21, 23, "已知矢高h，求面积A、弧长l、弦长c。"},
    {24, 26, "已知弦长c，求面积A、弧长l、矢高h。"},
    {27, 31, "已知半径R，弧心角α，求角缘面积A。"},
    {32, 33, "长轴 a"}, {34, 35, "短轴 b"},
    {36, 36, "长轴 a"}, {37, 37, "短轴 b"},
    {38, 39, "b 为抛物线半开口宽。"},
    {40, 41, "多边形边数n，台体高度h。"}, {42, 43, "已知上、下边长a1、a2，求As、V。"},
    {44, 45, "已知上.下面积A1.A2，求As、V"},
    {46, 48, "已知圆柱半径R，截高h1、h2，求截面α、D、与体积V。"},
    {49, 51, "已知半径 r，求V、A、D。"}, {52, 53, "已知直径D，求V、A。"},
    {54, 55, "已知球半径 r与冠高h，求V、A。"}, {56, 57, "已知球半径 r与冠半弦a，求V、A。"},
    {58, 61, "长边 a∥c，高度为 h。"},
    {62, 65, "Am为棱柱体中截面，但Am≠（A1+A2)/2。"},
    {66, 69, "坡道长度为 l，宽度为 a，纵坡为 i，边坡坡比均为  1：n。"},
};

constexpr const char* kHeaderVolume[] = {"序号", "图形名称", "图    式", "参数代号", "输入值",
                                         "名称", "计算公式", "计算所得值", "备   注"};
constexpr const char* kHeaderArea[] = {"序号", "图形名称", "图    式", "参数代号", "参数值",
                                       "名   称", "计算公式", "计算值", "备   注"};

// "E21" or "E21:E22".
std::string Span(char column, int first, int last) {
  std::string text = column + std::to_string(first);
  if (last != first) text += std::string(":") + column + std::to_string(last);
  return text;
}

// Puts `content` in the top cell of column rows first..last and merges them.
void PutSpan(Sheet& sheet, char column, int first, int last, std::string_view content,
             bool as_text) {
  const std::string top = Span(column, first, first);
  if (last != first) sheet.Merge(Span(column, first, last));
  // as_text picks PutText for symbols, names and remarks; Put is used for serial numbers, stored
  // values and formulas such as "=E2^2".
  if (as_text) {
    sheet.PutText(top, content);
  } else {
    sheet.Put(top, content);
  }
}

// The runs of a formula text marked with ^{...} and _{...}.
sheet::TextRuns RunsOf(std::string_view marked) {
  sheet::TextRuns runs;
  // Empty pieces are dropped, and a piece with the same placement as the last run is appended to
  // it, so no two neighbouring runs share a placement.
  auto add = [&](sheet::TextPlacement placement, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().placement == placement) {
      runs.back().text += text;
    } else {
      runs.push_back({placement, std::string(text)});
    }
  };
  // Each pass copies the plain text up to the next ^ or _, then the text between "{" and the next
  // "}" as one raised or lowered run. For example, "M＝πr(h_{1}+h)" gives Plain "M＝πr(h", Lowered
  // "1" and Plain "+h)".
  std::size_t i = 0;
  while (i < marked.size()) {
    const std::size_t mark = marked.find_first_of("^_", i);
    const std::size_t close = mark == std::string_view::npos ? mark : marked.find('}', mark);
    // A mark with no later "}", or one not followed by "{", ends the parsing: the rest, later
    // marks included, stays plain, as in the "b^2+c^2" of the area sheet's angle texts. A mark at
    // the very end has no "}" after it, so mark + 1 is only read when a "}" follows.
    if (close == std::string_view::npos || marked[mark + 1] != '{') {
      add(sheet::TextPlacement::Plain, marked.substr(i));
      break;
    }
    add(sheet::TextPlacement::Plain, marked.substr(i, mark - i));
    add(marked[mark] == '^' ? sheet::TextPlacement::Raised : sheet::TextPlacement::Lowered,
        marked.substr(mark + 2, close - mark - 2));
    i = close + 1;
  }
  return runs;
}

void PutHeader(Sheet& sheet, int row, const char* const (&header)[9]) {
  for (int i = 0; i < 9; ++i) {
    sheet.PutText(Span(static_cast<char>('A' + i), row, row), header[i]);
  }
  sheet.SetFill(Span('A', row, row) + ":" + Span('I', row, row), kSilver);
  sheet.SetNote(Span('E', row, row), kInputNote);
}

// Writes the figures, inputs, results and remarks; unlocks the input column
// over the figures' rows and protects the sheet. `result_formats` chooses
// whether results take the three-decimal formats.
void PutFigures(Sheet& sheet, const SheetContent& content, bool result_formats) {
  for (std::size_t k = 0; k < content.figures.size(); ++k) {
    const Figure& figure = content.figures[k];
    // Figures are numbered from 1 in table order, and the number is stored through Put, not as
    // text.
    PutSpan(sheet, 'A', figure.first, figure.last, std::to_string(k + 1), false);
    PutSpan(sheet, 'B', figure.first, figure.last, figure.name, true);
    // Column C is merged but given no content; its rows and the figure's diagram are what
    // FigureBlocks hands out.
    if (figure.last != figure.first) sheet.Merge(Span('C', figure.first, figure.last));
    // The band spans F to H over the figure's rows; with 15 figures and 8 pastels, figure 9
    // repeats figure 1's colour.
    sheet.SetFill(Span('F', figure.first, figure.first) + ":" + Span('H', figure.last, figure.last),
                  kPastels[k % std::size(kPastels)]);
  }
  for (const Input& input : content.inputs) {
    PutSpan(sheet, 'D', input.first, input.last, input.symbol, true);
    PutSpan(sheet, 'E', input.first, input.last, input.stored, false);
  }
  for (std::size_t i = 0; i < content.results.size(); ++i) {
    const Result& result = content.results[i];
    // A named result's F cell extends over every following unnamed result, so volume rows 15 and
    // 16 give F15:F16 "面积A"; an unnamed result never writes to F itself.
    if (*result.name != '\0') {
      int name_last = result.last;
      for (std::size_t j = i + 1; j < content.results.size() && *content.results[j].name == '\0';
           ++j) {
        name_last = content.results[j].last;
      }
      PutSpan(sheet, 'F', result.first, name_last, result.name, true);
    }
    if (result.last != result.first) sheet.Merge(Span('G', result.first, result.last));
    sheet.PutRuns(Span('G', result.first, result.first), RunsOf(result.text));
    PutSpan(sheet, 'H', result.first, result.last, result.formula, false);
    // Only the area sheet asks for formats; there a degrees result shows 60 as 60.000 followed by
    // °.
    if (result_formats) {
      sheet.SetFormat(Span('H', result.first, result.last),
                      result.degrees ? kDegreeFormat : kResultFormat);
    }
  }
  for (const Remark& remark : content.remarks) {
    PutSpan(sheet, 'I', remark.first, remark.last, remark.text, true);
  }
  // front() and back() assume non-empty, row-ordered figures. For the volume tables this unlocks
  // E2:E54 and for the area tables E3:E69; it is the only SetLocked call before protection.
  const int first = content.figures.front().first;
  const int last = content.figures.back().last;
  sheet.SetLocked(Span('E', first, last), false);
  sheet.SetProtected(true);
}

// The header goes in row 1 and the figures start at row 2. The gold and turquoise column fills
// come after PutFigures and cover rows 2 to the last figure's last row, 54, leaving the pastel F
// to H bands untouched.
void BuildVolumeSheet(Sheet& sheet) {
  PutHeader(sheet, 1, kHeaderVolume);
  PutFigures(sheet, {kVolumeFigures, kVolumeInputs, kVolumeResults, kVolumeRemarks}, false);
  const int last = std::end(kVolumeFigures)[-1].last;
  sheet.SetFill(Span('A', 2, last), kGold);
  sheet.SetFill(Span('E', 2, last), kGold);
  sheet.SetFill(Span('B', 2, last), kLightTurquoise);
}

void BuildAreaSheet(Sheet& sheet) {
  // A title merged across A1:I1 pushes the header to row 2 and the figures to row 3; afterwards
  // only E3:E69 gets the yellow fill.
  sheet.Merge("A1:I1");
  sheet.PutText("A1", "常用几何图形参数计算表");
  PutHeader(sheet, 2, kHeaderArea);
  PutFigures(sheet, {kAreaFigures, kAreaInputs, kAreaResults, kAreaRemarks}, true);
  sheet.SetFill(Span('E', 3, std::end(kAreaFigures)[-1].last), kYellow);
}

// Copies each figure's row range and diagram, dropping its name.
std::vector<FigureBlock> Blocks(std::span<const Figure> figures) {
  std::vector<FigureBlock> blocks;
  for (const Figure& figure : figures) blocks.push_back({figure.first, figure.last, figure.diagram});
  return blocks;
}

}  // namespace

// Sheets are added volume first and area second; Select(1) picks one by that insertion order.
sheet::Workbook FiguresBook() {
  sheet::Workbook book;
  BuildVolumeSheet(book.AddSheet(std::string(kVolumeSheetName)));
  BuildAreaSheet(book.AddSheet(std::string(kAreaSheetName)));
  book.Select(1);
  return book;
}

// Each table is converted once, at the first call. The returned references stay valid for the
// program's lifetime, and a name matching neither sheet gets the empty list.
const std::vector<FigureBlock>& FigureBlocks(std::string_view sheet_name) {
  static const std::vector<FigureBlock> volume = Blocks(kVolumeFigures);
  static const std::vector<FigureBlock> area = Blocks(kAreaFigures);
  static const std::vector<FigureBlock> none;
  if (sheet_name == kVolumeSheetName) return volume;
  if (sheet_name == kAreaSheetName) return area;
  return none;
}

}  // namespace tarnix
