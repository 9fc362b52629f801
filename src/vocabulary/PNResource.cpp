// The keyword, comment and operator constants. They are created once when
// the library is loaded and only read afterwards.
#include "vocabulary/PNResource.h"

namespace pelorn {

PNResource::~PNResource() = default;

// Statement keywords.
const std::string PNResource::PN_IF("if");
const std::string PNResource::PN_ELSE("else");
const std::string PNResource::PN_FOR("for");
const std::string PNResource::PN_DO("do");
const std::string PNResource::PN_WHILE("while");
const std::string PNResource::PN_SWITCH("switch");
const std::string PNResource::PN_CASE("case");
const std::string PNResource::PN_DEFAULT("default");
const std::string PNResource::PN_TRY("try");
const std::string PNResource::PN_CATCH("catch");
const std::string PNResource::PN_THROW("throw");
const std::string PNResource::PN_FINALLY("finally");
const std::string PNResource::_PN_TRY("__try");
const std::string PNResource::_PN_FINALLY("__finally");
const std::string PNResource::_PN_EXCEPT("__except");
const std::string PNResource::PN_RETURN("return");

// Declaration keywords.
const std::string PNResource::PN_CLASS("class");
const std::string PNResource::PN_VOLATILE("volatile");
const std::string PNResource::PN_STRUCT("struct");
const std::string PNResource::PN_UNION("union");
const std::string PNResource::PN_INTERFACE("interface");
const std::string PNResource::PN_NAMESPACE("namespace");
const std::string PNResource::PN_EXTERN("extern");
const std::string PNResource::PN_ENUM("enum");
const std::string PNResource::PN_PUBLIC("public");
const std::string PNResource::PN_PROTECTED("protected");
const std::string PNResource::PN_PRIVATE("private");
const std::string PNResource::PN_STATIC("static");
const std::string PNResource::PN_SYNCHRONIZED("synchronized");
const std::string PNResource::PN_OPERATOR("operator");
const std::string PNResource::PN_TEMPLATE("template");
const std::string PNResource::PN_THROWS("throws");
const std::string PNResource::PN_CONST("const");
const std::string PNResource::PN_SEALED("sealed");
const std::string PNResource::PN_OVERRIDE("override");
const std::string PNResource::PN_WHERE("where");
const std::string PNResource::PN_NEW("new");

// Inline assembler keywords.
const std::string PNResource::PN_ASM("asm");
const std::string PNResource::PN__ASM__("__asm__");
const std::string PNResource::PN_MS_ASM("_asm");
const std::string PNResource::PN_MS__ASM("__asm");

// Braces and comment delimiters.
const std::string PNResource::PN_OPEN_BRACKET("{");
const std::string PNResource::PN_CLOSE_BRACKET("}");
const std::string PNResource::PN_OPEN_LINE_COMMENT("//");
const std::string PNResource::PN_OPEN_COMMENT("/*");
const std::string PNResource::PN_CLOSE_COMMENT("*/");

// Assignment operators.
const std::string PNResource::PN_ASSIGN("=");
const std::string PNResource::PN_PLUS_ASSIGN("+=");
const std::string PNResource::PN_MINUS_ASSIGN("-=");
const std::string PNResource::PN_MULT_ASSIGN("*=");
const std::string PNResource::PN_DIV_ASSIGN("/=");
const std::string PNResource::PN_MOD_ASSIGN("%=");
const std::string PNResource::PN_OR_ASSIGN("|=");
const std::string PNResource::PN_AND_ASSIGN("&=");
const std::string PNResource::PN_XOR_ASSIGN("^=");
const std::string PNResource::PN_GR_GR_ASSIGN(">>=");
const std::string PNResource::PN_LS_LS_ASSIGN("<<=");
const std::string PNResource::PN_GR_GR_GR_ASSIGN(">>>=");
const std::string PNResource::PN_LS_LS_LS_ASSIGN("<<<=");
const std::string PNResource::PN_GCC_MIN_ASSIGN("<?");
const std::string PNResource::PN_GCC_MAX_ASSIGN(">?");

// Other operators.
const std::string PNResource::PN_EQUAL("==");
const std::string PNResource::PN_PLUS_PLUS("++");
const std::string PNResource::PN_MINUS_MINUS("--");
const std::string PNResource::PN_NOT_EQUAL("!=");
const std::string PNResource::PN_GR_EQUAL(">=");
const std::string PNResource::PN_GR_GR(">>");
const std::string PNResource::PN_GR_GR_GR(">>>");
const std::string PNResource::PN_LS_EQUAL("<=");
const std::string PNResource::PN_LS_LS("<<");
const std::string PNResource::PN_LS_LS_LS("<<<");
const std::string PNResource::PN_QUESTION_QUESTION("??");
const std::string PNResource::PN_LAMBDA("=>");
const std::string PNResource::PN_ARROW("->");
const std::string PNResource::PN_AND("&&");
const std::string PNResource::PN_OR("||");
const std::string PNResource::PN_COLON_COLON("::");
const std::string PNResource::PN_PLUS("+");
const std::string PNResource::PN_MINUS("-");
const std::string PNResource::PN_MULT("*");
const std::string PNResource::PN_DIV("/");
const std::string PNResource::PN_MOD("%");
const std::string PNResource::PN_GR(">");
const std::string PNResource::PN_LS("<");
const std::string PNResource::PN_NOT("!");
const std::string PNResource::PN_BIT_OR("|");
const std::string PNResource::PN_BIT_AND("&");
const std::string PNResource::PN_BIT_NOT("~");
const std::string PNResource::PN_BIT_XOR("^");
const std::string PNResource::PN_QUESTION("?");
const std::string PNResource::PN_COLON(":");
const std::string PNResource::PN_THREE_WAY("<=>");
const std::string PNResource::PN_QUESTION_QUESTION_ASSIGN("?\?=");    // "?\?=" reads as no trigraph

// C# words.
const std::string PNResource::PN_FOREACH("foreach");
const std::string PNResource::PN_LOCK("lock");
const std::string PNResource::PN_FIXED("fixed");
const std::string PNResource::PN_GET("get");
const std::string PNResource::PN_SET("set");
const std::string PNResource::PN_ADD("add");
const std::string PNResource::PN_REMOVE("remove");
const std::string PNResource::PN_DELEGATE("delegate");
const std::string PNResource::PN_UNCHECKED("unchecked");

// Cast keywords.
const std::string PNResource::PN_CONST_CAST("const_cast");
const std::string PNResource::PN_DYNAMIC_CAST("dynamic_cast");
const std::string PNResource::PN_REINTERPRET_CAST("reinterpret_cast");
const std::string PNResource::PN_STATIC_CAST("static_cast");

} // namespace pelorn
