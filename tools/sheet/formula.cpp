/*
 * Turns formula text into a tree once and computes its value against current cell values. The
 * Parser reads by recursive descent, from the loosest level (Comparison) down to Primary. It
 * builds flat chain nodes, bounds the nesting depth and collects each referenced cell once into
 * precedents. Any problem throws EntryError, with a message that names the character where reading
 * stopped. The Evaluator walks the tree with a cell reader supplied by the caller and converts
 * operands by spreadsheet rules (ToNumber, ToLogical, Compare). Results that are not finite become
 * error values rather than exceptions.
 */
#include "tools/sheet/formula.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "core/numbers.h"

namespace tarnix::sheet {

// Each function has one row in kFunctions, which maps its typed name to it; Evaluator::Call
// switches on it.
enum class Function { If, And, Power, Sqrt, Sin, Cos, Tan, Asin, Acos, Atan, Pi };

enum class Operator { Add, Subtract, Multiply, Divide, Power, Join, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// A formula as a tree. Operators of one precedence in a row form one chain
// node (operands[0] ops[0] operands[1] ops[1] ...) and signs in a row one
// sign node, so that the tree is only as deep as the brackets and calls
// nest, however long the formula.
struct FormulaNode {
  // Only the fields of the node's kind are used: number, error, text, logical or ref for the leaf
  // kinds; negative and operands[0] for Negate; ops and operands for Chain; function and operands
  // for Call; none for EmptyArgument.
  enum class Kind { Number, Error, Text, Logical, Reference, Negate, Chain, Call, EmptyArgument } kind;
  double number = 0;
  ErrorValue error = ErrorValue::Number;
  std::string text;
  bool logical = false;
  CellRef ref;
  bool negative = false;  // a sign node with an odd number of "-"
  std::vector<Operator> ops;
  Function function = Function::If;
  std::vector<std::shared_ptr<const FormulaNode>> operands;
};

namespace {

using NodePtr = std::shared_ptr<const FormulaNode>;
using Kind = FormulaNode::Kind;

struct FunctionInfo {
  const char* name;
  Function function;
  int min_arguments;
  int max_arguments;  // -1: any number
};

// Names are compared after upper-casing, so they must be written in capitals here. The argument
// counts are checked in Parser::Call only after every argument has been read.
constexpr FunctionInfo kFunctions[] = {
    {"IF", Function::If, 2, 3},       {"AND", Function::And, 1, -1},    {"POWER", Function::Power, 2, 2},
    {"SQRT", Function::Sqrt, 1, 1},   {"SIN", Function::Sin, 1, 1},     {"COS", Function::Cos, 1, 1},
    {"TAN", Function::Tan, 1, 1},     {"ASIN", Function::Asin, 1, 1},   {"ACOS", Function::Acos, 1, 1},
    {"ATAN", Function::Atan, 1, 1},   {"PI", Function::Pi, 0, 0},
};

// Works byte by byte through std::toupper, with each byte passed as unsigned so that bytes above
// 127 are valid arguments.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The text of a function's argument count, for the message when it is wrong.
std::string ArgumentCountText(const FunctionInfo& info) {
  // Example: IF (2 to 3) gives 需要2到3个参数, AND (1, -1) gives 至少需要1个参数 and PI (0, 0) gives 不需要参数.
  if (info.max_arguments == 0) return "不需要参数";
  if (info.max_arguments < 0) return "至少需要" + std::to_string(info.min_arguments) + "个参数";
  if (info.min_arguments == info.max_arguments) return "需要" + std::to_string(info.min_arguments) + "个参数";
  return "需要" + std::to_string(info.min_arguments) + "到" + std::to_string(info.max_arguments) + "个参数";
}

// The names joined with 、 in table order, for the message about an unknown function.
std::string FunctionNames() {
  std::string names;
  for (const FunctionInfo& f : kFunctions) names += (names.empty() ? "" : "、") + std::string(f.name);
  return names;
}

// Each level of precedence has its own method, and each method leaves pos_ just after what it
// consumed. ParseFormula makes a fresh Parser for every text.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Formula Parse() {
    // The "=" in front counts as one character of the formula.
    if (CharacterCount(text_) + 1 > kMaxFormulaCharacters) {
      throw EntryError("公式太长：一个公式最多" + std::to_string(kMaxFormulaCharacters) + "个字符");
    }
    Formula formula;
    // Comparison is the loosest level, so it reads as much of the formula as it can. Anything left
    // after trailing blanks fails at that character, such as the stray ")" in "1)".
    formula.root = Comparison();
    SkipBlanks();
    if (pos_ != text_.size()) FailAt("无法识别");
    formula.precedents = std::move(precedents_);
    return formula;
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw EntryError("公式有误：" + what); }
  // Names the character at the reading position, counted from the "=" as 1,
  // or the end of the formula.
  [[noreturn]] void FailAt(const std::string& what) const {
    // Example: for "1+#" reading stops at '#' with pos_ 2. The prefix "1+" has 2 characters, so
    // the message names character 4, counting the '=' the user typed.
    if (pos_ >= text_.size()) Fail("公式末尾" + what);
    std::size_t end = pos_ + 1;
    while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) ++end;
    Fail("第" + std::to_string(CharacterCount(text_.substr(0, pos_)) + 2) + "个字符“" +
         std::string(text_.substr(pos_, end - pos_)) + "”处" + what);
  }
  // Only spaces and line breaks are blanks; a tab is left unread and fails as an unrecognised
  // character.
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
  }
  // Blanks are skipped even when the token does not match, so callers can test text_[pos_] right
  // after a failed Accept. Where one token is a prefix of another, the longer one must be tried
  // first.
  bool Accept(std::string_view token) {
    SkipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  // One more bracket or call opens; the parser's own depth stays bounded
  // with it.
  void Open() {
    // Primary and NameOrReference decrement depth_ after the closing ')', so only nesting is
    // bounded, not the number of brackets. This also bounds the recursion of Evaluator::Eval.
    if (++depth_ > kMaxFormulaNesting) {
      throw EntryError("公式嵌套太深：括号和函数最多嵌套" + std::to_string(kMaxFormulaNesting) + "层");
    }
  }

  // A chain of operands joined by operators of one precedence; `next` reads
  // an operand, `match` the next operator of the chain.
  template <class Next, class Match>
  NodePtr Chain(Next next, Match match) {
    NodePtr first = next();
    Operator op;
    // With no operator after the first operand, the operand itself is returned, so a plain "A1"
    // makes no Chain node. Example: "1-2+3" gives one Chain with operands 1, 2, 3 and ops
    // Subtract, Add, evaluated as (1-2)+3 = 2.
    if (!match(op)) return first;
    auto node = std::make_shared<FormulaNode>();
    node->kind = Kind::Chain;
    node->operands.push_back(std::move(first));
    do {
      node->ops.push_back(op);
      node->operands.push_back(next());
    } while (match(op));
    return node;
  }

  NodePtr Comparison() {
    return Chain([this] { return Join(); },
                 [this](Operator& op) {
                   // "<=", ">=" and "<>" are tried before "<", ">" and "=". Otherwise "<=" would
                   // read as "<" followed by an operand starting with "=", and fail.
                   if (Accept("<=")) op = Operator::LessEqual;
                   else if (Accept(">=")) op = Operator::GreaterEqual;
                   else if (Accept("<>")) op = Operator::NotEqual;
                   else if (Accept("<")) op = Operator::Less;
                   else if (Accept(">")) op = Operator::Greater;
                   else if (Accept("=")) op = Operator::Equal;
                   else return false;
                   return true;
                 });
  }
  NodePtr Join() {
    return Chain([this] { return Additive(); },
                 [this](Operator& op) {
                   op = Operator::Join;
                   return Accept("&");
                 });
  }
  NodePtr Additive() {
    return Chain([this] { return Multiplicative(); },
                 [this](Operator& op) {
                   if (Accept("+")) op = Operator::Add;
                   else if (Accept("-")) op = Operator::Subtract;
                   else return false;
                   return true;
                 });
  }
  NodePtr Multiplicative() {
    return Chain([this] { return Exponential(); },
                 [this](Operator& op) {
                   if (Accept("*")) op = Operator::Multiply;
                   else if (Accept("/")) op = Operator::Divide;
                   else return false;
                   return true;
                 });
  }
  // The right operand is also Signed, so a sign may follow ^: "2^-1" gives 0.5.
  NodePtr Exponential() {
    return Chain([this] { return Signed(); },
                 [this](Operator& op) {
                   op = Operator::Power;
                   return Accept("^");
                 });
  }
  // Signs in front, read in one loop: "+" changes nothing, each "-" turns
  // the sign.
  NodePtr Signed() {
    // Any "-" makes a Negate node, even "--A1" with negative false, so its operand is still
    // converted to a number. "+A1" makes no node and passes the value through unchanged.
    bool sign = false;
    bool negative = false;
    for (;;) {
      if (Accept("-")) {
        sign = true;
        negative = !negative;
      } else if (!Accept("+")) {
        break;
      }
    }
    NodePtr operand = Primary();
    if (!sign) return operand;
    auto node = std::make_shared<FormulaNode>();
    node->kind = Kind::Negate;
    node->negative = negative;
    node->operands = {std::move(operand)};
    return node;
  }

  NodePtr Primary() {
    SkipBlanks();
    // Reached at the end of the text, for example after the trailing operator in "1+".
    if (pos_ >= text_.size()) FailAt("缺少数值、单元格或函数");
    const char c = text_[pos_];
    if (c == '(') {
      Open();
      ++pos_;
      NodePtr inner = Comparison();
      if (!Accept(")")) FailAt("缺少右括号“)”");
      --depth_;
      return inner;
    }
    if (c == '"') return TextLiteral();
    // A leading '.' starts a number, so ".5" reads as 0.5.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return NumberLiteral();
    // '$' starts a name so that absolute references such as $A$1 reach NameOrReference.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '$') return NameOrReference();
    FailAt("缺少数值、单元格或函数");
  }

  NodePtr TextLiteral() {
    auto node = std::make_shared<FormulaNode>();
    node->kind = Kind::Text;
    ++pos_;
    for (;;) {
      // Fail rather than FailAt: at the end of the text there is no character to name.
      if (pos_ >= text_.size()) Fail("文本缺少结尾的双引号");
      if (text_[pos_] == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {  // "" inside a text is one "
          node->text.push_back('"');
          pos_ += 2;
          continue;
        }
        ++pos_;
        return node;
      }
      // Bytes are copied as typed, so multi-byte characters pass through unchanged.
      node->text.push_back(text_[pos_++]);
    }
  }

  NodePtr NumberLiteral() {
    const std::size_t start = pos_;
    auto digits = [&] {
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    };
    digits();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      digits();
    }
    // An exponent is taken only when a digit follows the E and its optional sign. In "2E" or "2E+"
    // the E is left unread, and reading then fails at the E.
    if (pos_ < text_.size() && (text_[pos_] == 'E' || text_[pos_] == 'e')) {
      std::size_t mark = pos_ + 1;
      if (mark < text_.size() && (text_[mark] == '+' || text_[mark] == '-')) ++mark;
      if (mark < text_.size() && std::isdigit(static_cast<unsigned char>(text_[mark]))) {
        pos_ = mark;
        digits();
      }
    }
    auto node = std::make_shared<FormulaNode>();
    node->kind = Kind::Number;
    try {
      node->number = StrictParse(text_.substr(start, pos_ - start));
    } catch (const ConversionError&) {
      // Reset so that the message names the first character of the number, not the character after
      // it.
      pos_ = start;
      FailAt("的数字无法识别");
    } catch (const NumberError&) {
      node->kind = Kind::Error;  // beyond the double range: the formula gives #NUM!
      node->error = ErrorValue::Number;
    }
    return node;
  }

  NodePtr NameOrReference() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '$' || text_[pos_] == '_')) {
      ++pos_;
    }
    // Letters, digits, '$' and '_' are all read before deciding what the word is, so "A1", "$A$1"
    // and "sin" each come out whole.
    const std::string word = Upper(text_.substr(start, pos_ - start));
    SkipBlanks();
    // A word followed by '(' is a call even across blanks, as in "SQRT (4)". The call is tried
    // before TRUE/FALSE, so "TRUE()" is reported as an unsupported function.
    if (pos_ < text_.size() && text_[pos_] == '(') {
      Open();
      ++pos_;
      NodePtr call = Call(word);
      --depth_;
      return call;
    }
    if (word == "TRUE" || word == "FALSE") {
      auto node = std::make_shared<FormulaNode>();
      node->kind = Kind::Logical;
      node->logical = word == "TRUE";
      return node;
    }
    // With '$' removed, "$A$1" and "A1" give the same reference and the same precedent.
    std::string plain;
    for (char ch : word) {
      if (ch != '$') plain.push_back(ch);
    }
    auto node = std::make_shared<FormulaNode>();
    node->kind = Kind::Reference;
    try {
      node->ref = ParseRef(plain);
    } catch (const std::invalid_argument&) {
      Fail("无法识别的名称“" + std::string(text_.substr(start, pos_ - start)) + "”");
    }
    // A linear search keeps precedents in first-use order with no duplicates: "A1+A1*B2" gives A1,
    // B2.
    if (std::find(precedents_.begin(), precedents_.end(), node->ref) == precedents_.end()) {
      precedents_.push_back(node->ref);
    }
    return node;
  }

  NodePtr Call(const std::string& name) {
    const FunctionInfo* info = nullptr;
    for (const FunctionInfo& f : kFunctions) {
      if (name == f.name) info = &f;
    }
    if (!info) Fail("不支持函数“" + name + "”（可用的函数：" + FunctionNames() + "）");
    auto node = std::make_shared<FormulaNode>();
    node->kind = Kind::Call;
    node->function = info->function;
    // An immediate ")" means zero arguments, as in PI().
    if (!Accept(")")) {
      for (;;) {
        SkipBlanks();
        // A ',' or ')' where an argument should start makes an empty argument: "IF(A1,,1)" has
        // three operands, the middle one EmptyArgument.
        if (pos_ < text_.size() && (text_[pos_] == ',' || text_[pos_] == ')')) {
          auto empty = std::make_shared<FormulaNode>();
          empty->kind = Kind::EmptyArgument;
          node->operands.push_back(empty);
        } else {
          node->operands.push_back(Comparison());
        }
        if (Accept(",")) continue;
        if (Accept(")")) break;
        FailAt("缺少右括号“)”");
      }
    }
    // The count is checked only after the closing ')', so an extra argument is reported as a wrong
    // count rather than as a syntax error.
    const int count = static_cast<int>(node->operands.size());
    if (count < info->min_arguments || (info->max_arguments >= 0 && count > info->max_arguments)) {
      Fail("函数“" + name + "”" + ArgumentCountText(*info));
    }
    return node;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::vector<CellRef> precedents_;
};

// ---- Evaluation ----

bool IsError(const Value& v) { return std::holds_alternative<ErrorValue>(v); }

// A number for arithmetic: empty is 0, a logical 1 or 0, a text that reads
// as a number that number; any other text is #VALUE!.
std::variant<double, ErrorValue> ToNumber(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (std::holds_alternative<std::monostate>(v)) return 0.0;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (const auto* e = std::get_if<ErrorValue>(&v)) return *e;
  // Only a string remains here; StrictParse decides which texts read as numbers.
  try {
    return StrictParse(std::get<std::string>(v));
  } catch (const NumberError&) {
    return ErrorValue::Value;  // not a number, or one beyond the double range
  }
}

// Any nonzero number is TRUE. A text must read TRUE or FALSE in any case, so "yes" or "1" gives
// #VALUE!.
std::variant<bool, ErrorValue> ToLogical(const Value& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* d = std::get_if<double>(&v)) return *d != 0;
  if (std::holds_alternative<std::monostate>(v)) return false;
  if (const auto* e = std::get_if<ErrorValue>(&v)) return *e;
  const std::string upper = Upper(std::get<std::string>(v));
  if (upper == "TRUE") return true;
  if (upper == "FALSE") return false;
  return ErrorValue::Value;
}

// Errors do not reach here, because Chain stops at them; an empty value joins as nothing.
std::string ToJoinText(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return JoinText(*d);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "TRUE" : "FALSE";
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// A finished number: anything beyond the double range or undefined is #NUM!.
Value Checked(double x) {
  if (!std::isfinite(x)) return ErrorValue::Number;
  return x == 0 ? 0.0 : x;  // no minus zero
}

// Spreadsheet order: numbers before texts before logicals; an empty cell
// takes the other side's kind; texts compare without regard to case.
int Compare(Value a, Value b) {
  // An empty cell equals "", 0 and FALSE alike: with A1 empty, A1="" and A1=0 are both TRUE. Two
  // empty values are both filled as 0.
  auto fill_empty = [](Value& empty, const Value& other) {
    if (!std::holds_alternative<std::monostate>(empty)) return;
    if (std::holds_alternative<std::string>(other)) empty = std::string();
    else if (std::holds_alternative<bool>(other)) empty = false;
    else empty = 0.0;
  };
  fill_empty(a, b);
  fill_empty(b, a);
  // Rank 0 is number, 1 is text and 2 is logical, so 5<"a" and "a"<FALSE are both TRUE.
  auto rank = [](const Value& v) { return std::holds_alternative<double>(v) ? 0 : std::holds_alternative<std::string>(v) ? 1 : 2; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  if (const auto* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    return *x < y ? -1 : (*x > y ? 1 : 0);
  }
  if (const auto* x = std::get_if<std::string>(&a)) {
    // Both sides are upper-cased and then compared byte by byte, so "abc"="ABC" is TRUE.
    const std::string ux = Upper(*x), uy = Upper(std::get<std::string>(b));
    return ux < uy ? -1 : (ux > uy ? 1 : 0);
  }
  const bool x = std::get<bool>(a), y = std::get<bool>(b);
  return x == y ? 0 : (x ? 1 : -1);
}

// Holds the reader by reference, so it must not outlive the std::function it was given; Evaluate
// builds one per call.
class Evaluator {
 public:
  explicit Evaluator(const std::function<Value(CellRef)>& read) : read_(read) {}

  // Recurses only into brackets and calls, which the parser bounds.
  Value Eval(const FormulaNode& node) {
    switch (node.kind) {
      case Kind::Number: return node.number;
      case Kind::Error: return node.error;
      case Kind::Text: return node.text;
      case Kind::Logical: return node.logical;
      case Kind::Reference: return read_(node.ref);
      // An omitted argument counts as 0: IF(FALSE,1,) gives 0, while IF(FALSE,1) gives FALSE.
      case Kind::EmptyArgument: return 0.0;
      // The operand goes through ToNumber, so -"3" gives -3 and a non-numeric text gives #VALUE!.
      case Kind::Negate: {
        const auto x = ToNumber(Eval(*node.operands[0]));
        if (const auto* e = std::get_if<ErrorValue>(&x)) return *e;
        return Checked(node.negative ? -std::get<double>(x) : std::get<double>(x));
      }
      case Kind::Chain: return Chain(node);
      case Kind::Call: return Call(node);
    }
    return ErrorValue::Value;
  }

 private:
  // Left to right; the first error met is the result.
  Value Chain(const FormulaNode& node) {
    // When a right operand is an error, it replaces left and the loop ends. For A1+B1 with A1
    // holding #DIV/0!, the result is #DIV/0! and B1 is never read.
    Value left = Eval(*node.operands[0]);
    for (std::size_t i = 0; i < node.ops.size() && !IsError(left); ++i) {
      const Value right = Eval(*node.operands[i + 1]);
      left = IsError(right) ? right : Binary(node.ops[i], left, right);
    }
    return left;
  }

  // Comparisons and & accept any values; only arithmetic converts to numbers, left operand first.
  static Value Binary(Operator op, const Value& left, const Value& right) {
    switch (op) {
      case Operator::Join: {
        std::string joined = ToJoinText(left) + ToJoinText(right);
        if (CharacterCount(joined) > kMaxCellCharacters) return ErrorValue::Value;  // more than a cell holds
        return joined;
      }
      case Operator::Equal: return Compare(left, right) == 0;
      case Operator::NotEqual: return Compare(left, right) != 0;
      case Operator::Less: return Compare(left, right) < 0;
      case Operator::Greater: return Compare(left, right) > 0;
      case Operator::LessEqual: return Compare(left, right) <= 0;
      case Operator::GreaterEqual: return Compare(left, right) >= 0;
      default: break;
    }
    const auto a = ToNumber(left);
    if (const auto* e = std::get_if<ErrorValue>(&a)) return *e;
    const auto b = ToNumber(right);
    if (const auto* e = std::get_if<ErrorValue>(&b)) return *e;
    return Arithmetic(op, std::get<double>(a), std::get<double>(b));
  }

  static Value Arithmetic(Operator op, double x, double y) {
    switch (op) {
      case Operator::Add: return Checked(x + y);
      case Operator::Subtract: return Checked(x - y);
      case Operator::Multiply: return Checked(x * y);
      case Operator::Divide:
        // Tested before dividing, so 1/0 gives #DIV/0! rather than #NUM! from an infinity.
        if (y == 0) return ErrorValue::DivisionByZero;
        return Checked(x / y);
      default: return PowerOf(x, y);
    }
  }

  static Value PowerOf(double base, double exponent) {
    // 0^0 gives #NUM! and 0^-1 gives #DIV/0!, decided before std::pow, which would return 1 and
    // infinity.
    if (base == 0 && exponent == 0) return ErrorValue::Number;
    if (base == 0 && exponent < 0) return ErrorValue::DivisionByZero;
    return Checked(std::pow(base, exponent));  // a negative base to a fraction is NaN: #NUM!
  }

  // The one number argument of a function, or the error it carries.
  std::variant<double, ErrorValue> Argument(const FormulaNode& node, std::size_t index) {
    return ToNumber(Eval(*node.operands[index]));
  }

  Value Call(const FormulaNode& node) {
    switch (node.function) {
      // Only the branch taken is evaluated: IF(TRUE,1,1/0) gives 1.
      case Function::If: {
        const auto condition = ToLogical(Eval(*node.operands[0]));
        if (const auto* e = std::get_if<ErrorValue>(&condition)) return *e;
        if (std::get<bool>(condition)) return Eval(*node.operands[1]);
        if (node.operands.size() < 3) return false;
        return Eval(*node.operands[2]);
      }
      case Function::And: {
        bool all = true;
        for (const auto& operand : node.operands) {
          const Value v = Eval(*operand);
          // Empty cells are skipped, so AND over only empty cells is TRUE. An omitted argument
          // evaluates to 0 rather than empty, so AND(TRUE,) is FALSE. Every operand is evaluated,
          // so AND(FALSE,1/0) gives #DIV/0!.
          if (std::holds_alternative<std::monostate>(v)) continue;
          const auto b = ToLogical(v);
          if (const auto* e = std::get_if<ErrorValue>(&b)) return *e;
          all = all && std::get<bool>(b);
        }
        return all;
      }
      case Function::Pi: return std::numbers::pi;
      case Function::Power: {
        const auto base = Argument(node, 0);
        if (const auto* e = std::get_if<ErrorValue>(&base)) return *e;
        const auto exponent = Argument(node, 1);
        if (const auto* e = std::get_if<ErrorValue>(&exponent)) return *e;
        return PowerOf(std::get<double>(base), std::get<double>(exponent));
      }
      default: break;
    }
    // The remaining functions take exactly one argument, as their table rows require.
    const auto arg = Argument(node, 0);
    if (const auto* e = std::get_if<ErrorValue>(&arg)) return *e;
    const double x = std::get<double>(arg);
    switch (node.function) {
      // A negative argument gives #NUM! before std::sqrt is called.
      case Function::Sqrt: return x < 0 ? Value(ErrorValue::Number) : Checked(std::sqrt(x));
      case Function::Sin: return Checked(std::sin(x));
      case Function::Cos: return Checked(std::cos(x));
      case Function::Tan: return Checked(std::tan(x));
      case Function::Asin: return std::fabs(x) > 1 ? Value(ErrorValue::Number) : Checked(std::asin(x));
      case Function::Acos: return std::fabs(x) > 1 ? Value(ErrorValue::Number) : Checked(std::acos(x));
      case Function::Atan: return Checked(std::atan(x));
      default: return ErrorValue::Value;
    }
  }

  const std::function<Value(CellRef)>& read_;
};

}  // namespace

Formula ParseFormula(std::string_view text) { return Parser(text).Parse(); }

Value Evaluate(const Formula& formula, const std::function<Value(CellRef)>& read_cell) {
  Value v = Evaluator(read_cell).Eval(*formula.root);
  // Only a bare reference to an empty cell, or an IF branch that is one, gives empty here.
  if (std::holds_alternative<std::monostate>(v)) return 0.0;
  return v;
}

std::string JoinText(double number) { return PlainNumberText(number); }

}  // namespace tarnix::sheet
