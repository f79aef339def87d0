/*
 * Turns a token sequence into a tree of Nodes by recursive descent, starting from
 * parseCompilationUnit for a whole text or parseWholeExpression for the inside of a string
 * interpolation. The parse methods start with the cursor on the first token of their construct and
 * leave it just behind the last. Where one token can't decide, the looksLike methods, skipTypeArgs
 * and matching read ahead on an index of their own without moving the cursor. Nodes keep pointers
 * to tokens, so the tokens must outlive the tree. The first error throws a SyntaxError and ends
 * the parse.
 */
#include "parser.h"

#include "syntax_error.h"
#include "tokenizer.h"

#include <cstring>

namespace dart_format {

namespace {

// Bounds the recursion, which would otherwise use stack in step with the nesting of the input. An
// expression in parentheses costs 13: one for parseExpressionNoCascade, 11 for the levels of
// parseBinary and one for parseUnary. Counted from zero, 30 such expressions inside each other
// reach 390, and one more passes 400 and fails.
constexpr int kMaxDepth = 400;

// Words that may not name a variable or type even though they are not reserved.
bool isBuiltInTypeWord(std::string_view w)
{
    static const char* words[] = {"abstract",  "as",        "covariant", "deferred", "dynamic", "export",
                                  "extension", "external",  "factory",   "Function", "get",     "implements",
                                  "import",    "interface", "late",      "library",  "mixin",   "operator",
                                  "part",      "required",  "set",       "static",   "typedef"};
    for (const char* x : words) {
        if (w == x) return true;
    }
    return false;
}

bool isAssignOp(std::string_view t)
{
    // A cheap test on the last character comes first. The list is still needed to keep out "==",
    // "!=", "<=" and ">=", which end in '=' but do not assign.
    if (t.empty() || t.back() != '=') return false;
    return t == "=" || t == "+=" || t == "-=" || t == "*=" || t == "/=" || t == "%=" || t == "~/=" || t == "<<=" ||
           t == ">>=" || t == ">>>=" || t == "&=" || t == "|=" || t == "^=" || t == "?\?=";
}

std::string describe(const Token& t)
{
    if (t.kind == TokenKind::Eof) return "the end of the text";
    std::string s(t.text);
    // A long token, such as a string literal, would swamp the message, so only its first 40
    // characters are quoted.
    if (s.size() > 40) s = s.substr(0, 40) + "...";
    return "'" + s + "'";
}

}  // namespace

const Token& Parser::at(std::size_t ahead) const { return toks_[pos_ + ahead]; }

bool Parser::isIdent() const { return isIdentAt(0); }

bool Parser::isIdentAt(std::size_t ahead) const { return at(ahead).kind == TokenKind::Identifier; }

// Throws, so callers need no error result and no half-built node is returned. The offset is that
// of the current token, which is why checks are made before the offending token is taken.
void Parser::fail(const std::string& message) const { throw SyntaxError(message, cur().offset); }

void Parser::failExpected(const std::string& what) const
{
    fail("Expected " + what + " but found " + describe(cur()) + ".");
}

const Token* Parser::expect(const char* s)
{
    if (!is(s)) failExpected(std::string("'") + s + "'");
    return take();
}

const Token* Parser::expectIdent()
{
    if (!isIdent()) failExpected("an identifier");
    return take();
}

std::size_t Parser::matching(std::size_t p) const
{
    // Expects p on an opening bracket and returns the index just behind its partner. In "(a[1]) {"
    // the depth goes 1, 2, 1, 0, so the result is the index of "{". The three bracket kinds are
    // counted together, not paired by kind. Without a partner the result is the index of the end
    // token, so callers can look at the token there without a special case.
    int depth = 0;
    for (;; ++p) {
        const Token& t = toks_[p];
        if (t.kind == TokenKind::Eof) return p;
        if (t.kind != TokenKind::Symbol) continue;
        if (t.text == "(" || t.text == "[" || t.text == "{") ++depth;
        if (t.text == ")" || t.text == "]" || t.text == "}") {
            if (--depth == 0) return p + 1;
            if (depth < 0) return p;
        }
    }
}

// ---------------------------------------------------------------- declarations

Node* Parser::parseCompilationUnit()
{
    Node* unit = make(NodeKind::CompilationUnit);
    while (Node* n = parseUnitMember()) unit->kids.push_back(n);
    // parseUnitMember returns null only at the end of the text, so this is the end token.
    unit->tk0 = &cur();
    return unit;
}

Node* Parser::parseUnitMember()
{
    if (cur().kind == TokenKind::Eof) return nullptr;
    std::vector<Node*> meta = parseMetadata();
    Node* n = nullptr;
    if (isWord("import") || isWord("export") || isWord("part") || isWord("library")) {
        n = parseDirective();
    } else {
        n = parseTopLevel();
    }
    // Annotations are read before it is known what they belong to, so they are attached
    // afterwards. The node then starts at the first "@" instead of at the declaration proper.
    n->metadata = std::move(meta);
    if (!n->metadata.empty()) n->first = n->metadata.front()->first;
    return n;
}

Node* Parser::parseWholeExpression()
{
    Node* e = parseExpression();
    // The tokens here are those between "${" and "}", so anything left over means that the closing
    // brace was expected earlier.
    if (cur().kind != TokenKind::Eof) failExpected("'}'");
    return e;
}

std::vector<Node*> Parser::parseMetadata()
{
    std::vector<Node*> out;
    while (is("@")) {
        Node* n = make(NodeKind::Annotation);
        n->tk0 = take();
        Node* name = make(NodeKind::Identifier);
        name->tk0 = expectIdent();
        Node* target = name;
        // Each further name wraps what was read so far: "@a.b.c" becomes an access to c whose
        // target is an access to b on a. Arguments, if present, go to the annotation itself and
        // not to the name.
        while (is(".")) {
            Node* pa = make(NodeKind::PropertyAccess);
            pa->a = target;
            pa->tk0 = take();
            pa->tk1 = expectIdent();
            target = pa;
        }
        n->a = target;
        if (is("(")) n->b = parseArgs();
        out.push_back(n);
    }
    return out;
}

Node* Parser::parseDirective()
{
    Node* n = make(NodeKind::Directive);
    n->tk0 = take();
    // A directive is not analysed but kept as a flat run of tokens: "import 'x' as p show A;"
    // leaves the five tokens 'x', as, p, show and A in mods. Stopping at a brace or the end keeps
    // a forgotten semicolon from swallowing the declarations that follow.
    while (!is(";")) {
        if (cur().kind == TokenKind::Eof || is("{") || is("}")) failExpected("';'");
        n->mods.push_back(take());
    }
    n->tk1 = take();
    return n;
}

Node* Parser::parseTopLevel()
{
    std::vector<const Token*> mods;
    const Token* start = &cur();
    while (isWord("abstract") || isWord("external") || isWord("late") || is("final") || is("const") || is("var")) {
        // These three words are not reserved, so they count as modifiers only when the next token
        // can continue a declaration. Otherwise the word is left in place to be read as a name.
        if ((isWord("abstract") || isWord("external") || isWord("late")) &&
            !(isIdentAt(1) || at(1).is("class") || at(1).is("final") || at(1).is("const") || at(1).is("var") ||
              at(1).is("void")))
            break;
        mods.push_back(take());
    }
    if (is("class")) {
        Node* c = parseClass(mods);
        c->first = start;
        return c;
    }
    if (is("enum") && mods.empty()) return parseEnum();
    Node* type = nullptr;
    // Function or getter/setter or variable.
    std::size_t p = pos_;
    // looksLikeType moves p behind the type, so the second test looks at the token after it. In
    // "int x" that is x, and int is a type; in "main() {" it is "(", so main is the name and there
    // is no type.
    const bool hasType = looksLikeType(p) && (toks_[p].kind == TokenKind::Identifier);
    bool isAccessor = false;
    if (hasType) {
        // "get x" could be a type named get; a following identifier decides.
        type = parseType();
    }
    // For "int get x" the type has been taken by now and the cursor stands on "get". The
    // identifier behind it shows that "get" is not itself the declared name.
    if ((isWord("get") || isWord("set")) && isIdentAt(1)) isAccessor = true;
    if (isAccessor || (isIdent() && (at(1).is("(") || at(1).is("<")) && !mods.empty() == false)) {
        Node* fn = make(NodeKind::FunctionDecl);
        fn->first = start;
        fn->mods = mods;
        fn->a = type;
        if (isAccessor) fn->tk1 = take();
        fn->tk0 = expectIdent();
        return parseFunctionRest(fn, false);
    }
    Node* field = make(NodeKind::FieldDecl);
    field->first = start;
    // A bare "x;" has neither type nor modifier. It is refused here, before the name is taken, so
    // the error points at x.
    if (mods.empty() && type == nullptr) failExpected("a declaration");
    field->a = parseVarDeclList(mods, type);
    expect(";");
    return field;
}

Node* Parser::parseClass(std::vector<const Token*> mods)
{
    Node* c = make(NodeKind::ClassDecl);
    c->mods = std::move(mods);
    c->tk0 = take();
    if (!isIdent() || isBuiltInTypeWord(cur().text)) failExpected("a class name");
    c->tk1 = take();
    // The clauses are accepted in this order only. Type parameters go to a, the superclass to b,
    // the types after "with" to list and those after "implements" to list2; an absent clause
    // leaves its slot null or empty.
    if (is("<")) c->a = parseTypeParams();
    if (is("extends")) {
        take();
        c->b = parseType();
    }
    if (is("with")) {
        take();
        c->list.push_back(parseType());
        while (is(",")) {
            take();
            c->list.push_back(parseType());
        }
    }
    if (isWord("implements")) {
        take();
        c->list2.push_back(parseType());
        while (is(",")) {
            take();
            c->list2.push_back(parseType());
        }
    }
    c->tk2 = expect("{");
    while (!is("}")) {
        if (cur().kind == TokenKind::Eof) failExpected("'}'");
        std::vector<Node*> meta = parseMetadata();
        // A constructor differs from a method only by bearing the name of its class, so the name
        // is handed down.
        Node* m = parseMember(c->tk1->text);
        if (!meta.empty()) {
            m->metadata = std::move(meta);
            m->first = m->metadata.front()->first;
        }
        c->kids.push_back(m);
    }
    c->c = make(NodeKind::EmptyStmt);  // closing brace holder
    c->c->tk0 = take();
    return c;
}

Node* Parser::parseEnum()
{
    Node* e = make(NodeKind::EnumDecl);
    e->tk0 = take();
    e->tk1 = expectIdent();
    e->tk2 = expect("{");
    while (!is("}")) {
        std::vector<Node*> meta = parseMetadata();
        Node* id = make(NodeKind::Identifier);
        id->tk0 = expectIdent();
        id->metadata = std::move(meta);
        e->list.push_back(id);
        if (is(",")) {
            take();
            // Commas are not kept in the tree, so a trailing one is remembered in flag. Argument
            // lists, parameter lists and collection literals use flag the same way, while on a
            // type it records the "?".
            if (is("}")) e->flag = true;
            continue;
        }
        if (!is("}")) failExpected("'}'");
    }
    // Tested while the cursor is still on "}", so the error for "enum E {}" points at the brace.
    if (e->list.empty()) failExpected("an enum constant");
    e->c = make(NodeKind::EmptyStmt);
    e->c->tk0 = take();
    return e;
}

Node* Parser::parseMember(std::string_view className)
{
    const Token* start = &cur();
    std::vector<const Token*> mods;
    for (;;) {
        const bool modWord = isWord("static") || isWord("external") || isWord("late") || isWord("covariant") ||
                             isWord("factory") || isWord("abstract") || is("final") || is("const") || is("var");
        if (!modWord) break;
        // A modifier word can also be a member name: "int get;" or "late;" are fields named so.
        if (cur().kind == TokenKind::Identifier && (at(1).is(";") || at(1).is("=") || at(1).is("(") || at(1).is(",")))
            break;
        mods.push_back(take());
    }
    // Constructor: Name( or Name.id(
    if (isIdent() && cur().text == className && (at(1).is("(") || (at(1).is(".") && isIdentAt(2) && at(3).is("(")))) {
        Node* ctor = make(NodeKind::Constructor);
        ctor->first = start;
        ctor->mods = mods;
        ctor->tk0 = take();
        if (is(".")) {
            ctor->tk1 = take();
            // The condition above has already seen an identifier here, so nothing needs checking.
            ctor->tk2 = take();
        }
        return parseConstructorRest(ctor);
    }
    Node* type = nullptr;
    std::size_t p = pos_;
    // A type is assumed when something that could stand in the place of a name follows it.
    // Keywords and numbers are let through for the sake of the message: "int 3;" then fails with
    // an identifier expected at 3, instead of with a complaint about a missing type at int.
    if (looksLikeType(p) &&
        (toks_[p].kind == TokenKind::Identifier || (toks_[p].kind == TokenKind::Keyword && !toks_[p].is("this")) ||
         toks_[p].kind == TokenKind::Number))
        type = parseType();
    // Followed by "(" or ";", the word is the name of an ordinary method or field and is left to
    // the cases below.
    if (isWord("operator") && !at(1).is("(") && !at(1).is(";")) {
        Node* fn = make(NodeKind::FunctionDecl);
        fn->first = start;
        fn->mods = mods;
        fn->a = type;
        fn->tk1 = take();
        if (cur().kind != TokenKind::Symbol) failExpected("an operator");
        fn->tk0 = take();
        if (fn->tk0->text == "[") {
            // "[]" or "[]="
            const Token* close = expect("]");
            (void)close;
            if (is("=")) take();
            Token t = *fn->tk0;
            // The last token taken tells the two apart: it is "=" for "[]=" and "]" for "[]". The
            // name spans several tokens but a node has room for one, so a copy of "[" is given the
            // joined text.
            t.text = toks_[pos_ - 1].text == "=" ? "[]=" : "[]";
            // The node keeps a pointer into this container, so its elements must stay where they
            // are while later tokens are added.
            arena_.synthesized.push_back(t);
            fn->tk0 = &arena_.synthesized.back();
        }
        return parseFunctionRest(fn, true);
    }
    if ((isWord("get") || isWord("set")) && isIdentAt(1)) {
        Node* fn = make(NodeKind::FunctionDecl);
        fn->first = start;
        fn->mods = mods;
        fn->a = type;
        fn->tk1 = take();
        fn->tk0 = expectIdent();
        return parseFunctionRest(fn, true);
    }
    if (isIdent() && (at(1).is("(") || at(1).is("<"))) {
        Node* fn = make(NodeKind::FunctionDecl);
        fn->first = start;
        fn->mods = mods;
        fn->a = type;
        fn->tk0 = take();
        return parseFunctionRest(fn, true);
    }
    // A name alone can't declare a field. An identifier gets the more helpful message, since the
    // likely cause is a missing type.
    if (type == nullptr && mods.empty()) {
        if (isIdent()) failExpected("a type or 'var', 'final' or 'const' before the field name");
        failExpected("a class member");
    }
    Node* field = make(NodeKind::FieldDecl);
    field->first = start;
    field->a = parseVarDeclList(mods, type);
    expect(";");
    return field;
}

Node* Parser::parseFunctionRest(Node* fn, bool allowEmptyBody)
{
    // Shared by top-level functions, methods, accessors, operators and local functions. The caller
    // has filled in the return type and the name; this adds type parameters in b, parameters in c
    // and the body in d.
    if (is("<")) fn->b = parseTypeParams();
    // A getter has no parameter list at all, not even an empty one, so parsing one would fail on
    // its body. Setters and operators do have one.
    if (!(fn->tk1 && fn->tk1->text == "get")) fn->c = parseFormalParams();
    fn->d = parseBody(allowEmptyBody);
    return fn;
}

Node* Parser::parseConstructorRest(Node* ctor)
{
    ctor->c = parseFormalParams();
    if (is(":")) {
        ctor->tk0 = ctor->tk0;  // keep name
        const Token* colon = take();
        (void)colon;
        // Records that an initializer list is present; its entries are collected in kids in source
        // order.
        ctor->flag = true;
        for (;;) {
            // Both a redirection and a field initializer can start with "this.". In "this.x = x"
            // the token three ahead is "=", which makes it a field; in "this.named(x)" it is "(",
            // so the constructor hands over to another one.
            if (is("super") || (is("this") && (at(1).is("(") || at(1).is(".")) && !(at(1).is(".") && at(3).is("=")))) {
                Node* s = make(NodeKind::SuperInitializer);
                s->tk0 = take();
                if (is(".")) {
                    s->tk1 = take();
                    s->tk2 = expectIdent();
                }
                s->b = parseArgs();
                ctor->kids.push_back(s);
            } else if (is("assert")) {
                Node* s = make(NodeKind::AssertInitializer);
                s->tk0 = take();
                s->b = parseArgs();
                ctor->kids.push_back(s);
            } else {
                Node* f = make(NodeKind::FieldInitializer);
                if (is("this")) {
                    f->tk0 = take();
                    f->tk2 = expect(".");
                }
                f->tk1 = expectIdent();
                expect("=");
                f->a = parseExpressionNoCascade();
                ctor->kids.push_back(f);
            }
            if (!is(",")) break;
            take();
        }
    }
    if (is("=")) {
        // Redirecting factory: factory A() = B;
        Node* body = make(NodeKind::ExprBody);
        body->tk0 = take();
        body->a = parseType();
        // Sets this apart from an ordinary "=>" body: here a holds a type, not an expression.
        body->flag = true;
        expect(";");
        ctor->d = body;
        return ctor;
    }
    ctor->d = parseBody(true);
    return ctor;
}

Node* Parser::parseBody(bool allowEmpty)
{
    std::vector<const Token*> mods;
    // The marker comes before either form of body, so it is read first and attached once the form
    // is known. "async*" arrives as two tokens, and both are kept in mods.
    if (isWord("async") || isWord("sync")) {
        mods.push_back(take());
        if (is("*")) mods.push_back(take());
    }
    if (is("=>")) {
        Node* b = make(NodeKind::ExprBody);
        b->mods = mods;
        b->tk0 = take();
        b->a = parseExpression();
        expect(";");
        return b;
    }
    if (is("{")) {
        Node* b = parseBlock();
        b->mods = mods;
        return b;
    }
    // A lone ";" counts as a body only for callers that allow it, and not after a marker: "async;"
    // is an error.
    if (allowEmpty && is(";") && mods.empty()) {
        Node* b = make(NodeKind::EmptyBody);
        b->tk0 = take();
        return b;
    }
    // Nothing is returned here because failExpected throws.
    failExpected("a function body");
}

Node* Parser::parseVarDeclList(std::vector<const Token*> mods, Node* type, bool allowInit)
{
    Node* list = make(NodeKind::VarDeclList);
    list->mods = std::move(mods);
    list->a = type;
    for (;;) {
        Node* v = make(NodeKind::VarDecl);
        if (!isIdent()) failExpected("an identifier");
        v->tk0 = take();
        // In a for-in loop allowInit is false: exactly one name is read and the cursor is left on
        // "in". Elsewhere "int a = 1, b;" gives two VarDecl nodes under one list that holds the
        // shared type and modifiers.
        if (allowInit && is("=")) {
            v->tk1 = take();
            v->a = parseExpression();
        }
        list->kids.push_back(v);
        if (!is(",") || !allowInit) break;
        take();
    }
    return list;
}

// ---------------------------------------------------------------- types

bool Parser::skipTypeArgs(std::size_t& p) const
{
    // p at '<'
    int depth = 0;
    // The scan runs on q, and p moves only on success, so after a failure the caller still has its
    // old position. Nested closers arrive as single ">" tokens: in "<List<int>>" the depth goes 1,
    // 2, 1, 0, and p ends behind the last one. This checks only which tokens occur, not whether
    // they form a well-made type.
    std::size_t q = p;
    for (;; ++q) {
        const Token& t = toks_[q];
        if (t.kind == TokenKind::Eof) return false;
        if (t.is("<")) {
            ++depth;
        } else if (t.is(">")) {
            if (--depth == 0) {
                p = q + 1;
                return true;
            }
        } else if (t.is(">=")) {
            // ">=" is one token and can't close a list, so in "a<b>=c" the part before c is not
            // taken for a type.
            return false;
        } else if (!(t.kind == TokenKind::Identifier || t.is(",") || t.is("?") || t.is(".") || t.is("void") ||
                     t.is("(") || t.is(")") || t.is("{") || t.is("}") || t.is("extends"))) {
            return false;
        }
    }
}

bool Parser::looksLikeType(std::size_t& p) const
{
    // Tests the shape only: a lone name passes too, so callers must look at the token p ends on
    // before they decide. When the result is false, p may have moved part of the way and must not
    // be used.
    const Token& t = toks_[p];
    if (t.is("void")) {
        ++p;
    } else if (t.kind == TokenKind::Identifier) {
        ++p;
        // A library prefix, as in "p.Type". Both tokens are stepped over together, and a dot
        // without a name behind it is left alone.
        if (toks_[p].is(".") && toks_[p + 1].kind == TokenKind::Identifier) p += 2;
        if (toks_[p].is("<") && !skipTypeArgs(p)) return false;
    } else {
        return false;
    }
    if (toks_[p].is("?")) ++p;
    // Function types: "int Function(int)".
    while (toks_[p].kind == TokenKind::Identifier && toks_[p].text == "Function" && toks_[p + 1].is("(")) {
        // The parameters are skipped by counting brackets and are not checked; parseFormalParams
        // does that once the type is really parsed.
        p = matching(p + 1);
        if (toks_[p].is("?")) ++p;
    }
    return true;
}

bool Parser::looksLikeDeclaration() const
{
    // A type, a name and then a token that can follow a declared name. "List<int> x = y" passes.
    // "x = y" fails because "=" comes straight after what could be the type, and "f(x);" fails
    // because "(" does.
    std::size_t p = pos_;
    if (!looksLikeType(p)) return false;
    if (toks_[p].kind != TokenKind::Identifier) return false;
    const Token& after = toks_[p + 1];
    return after.is("=") || after.is(";") || after.is(",") ||
           (after.kind == TokenKind::Identifier && after.text == "in");
}

Node* Parser::parseType()
{
    // The depth is lowered again only on the normal way out. After a throw it stays raised, which
    // doesn't matter because nothing here catches the error and parses on.
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* t = make(NodeKind::TypeName);
    if (is("void")) {
        t->tk0 = take();
    } else {
        if (!isIdent()) failExpected("a type");
        t->tk0 = take();
        if (is(".") && isIdentAt(1)) {
            t->tk1 = take();
            t->tk2 = take();
        }
        if (is("<")) t->a = parseTypeArgs();
    }
    if (is("?")) {
        take();
        t->flag = true;
    }
    // Each "Function(...)" takes the type read so far as its return type. "int Function(int)
    // Function()" is thus a function without parameters that returns a function from int to int. A
    // "?" belongs to the type just finished.
    while (isWord("Function") && at(1).is("(")) {
        Node* f = make(NodeKind::FunctionType);
        f->a = t;
        f->tk0 = take();
        f->c = parseFormalParams();
        if (is("?")) {
            take();
            f->flag = true;
        }
        t = f;
    }
    --depth_;
    return t;
}

Node* Parser::parseTypeArgs()
{
    Node* n = make(NodeKind::TypeArgs);
    n->tk0 = expect("<");
    n->list.push_back(parseType());
    while (is(",")) {
        take();
        n->list.push_back(parseType());
    }
    // With no space before the "=", as in "List<int>= x", the two characters arrive as one token.
    // It gets its own message, since the ">" the reader sees is there.
    if (is(">=")) fail("Expected '>' but found '>='.");
    expect(">");
    return n;
}

Node* Parser::parseTypeParams()
{
    Node* n = make(NodeKind::TypeParams);
    expect("<");
    for (;;) {
        Node* p = make(NodeKind::TypeParam);
        p->tk0 = expectIdent();
        if (is("extends")) {
            take();
            p->a = parseType();
        }
        n->kids.push_back(p);
        if (!is(",")) break;
        take();
    }
    expect(">");
    return n;
}

Node* Parser::parseFormalParams()
{
    Node* list = make(NodeKind::FormalParamList);
    list->tk0 = expect("(");
    bool optional = false;
    while (!is(")")) {
        // Optional parameters form a single group at the end. For "(a, {b, c,})" the kids are a, b
        // and c, the last two marked optional; tk1 and tk2 hold the braces, and flag is set
        // because of the comma before "}".
        if (!optional && (is("[") || is("{"))) {
            list->tk1 = take();
            optional = true;
            const char* close = list->tk1->text == "[" ? "]" : "}";
            while (!is(close)) {
                list->kids.push_back(parseFormalParam(true));
                if (is(",")) {
                    take();
                    if (is(close)) list->flag = true;
                } else if (!is(close)) {
                    failExpected(std::string("'") + close + "'");
                }
            }
            list->tk2 = take();
            // Nothing but the closing parenthesis may follow the group, not even a comma.
            if (!is(")")) failExpected("')'");
            break;
        }
        list->kids.push_back(parseFormalParam(false));
        if (is(",")) {
            take();
            if (is(")")) list->flag = true;
        } else if (!is(")")) {
            failExpected("')'");
        }
    }
    // The three token slots hold the "(" and the brackets of the optional group, so the ")" is
    // kept in mods.
    list->mods.push_back(take());
    return list;
}

Node* Parser::parseFormalParam(bool optional)
{
    Node* p = make(NodeKind::FormalParam);
    p->metadata = parseMetadata();
    p->flag = optional;
    while (isWord("required") || isWord("covariant") || is("final") || is("const") || is("var")) {
        // With "," or a closing bracket right behind it, the word is the parameter's name and not
        // a modifier.
        if (cur().kind == TokenKind::Identifier && (at(1).is(",") || at(1).is(")") || at(1).is("}"))) break;
        p->mods.push_back(take());
    }
    if (!is("this")) {
        std::size_t q = pos_;
        // A type is read only when a name or "this" comes after it. In "(x)" the scan steps over x
        // and meets ")", so x is the name and a stays null; in "(int x)" it meets x.
        if (looksLikeType(q) && (toks_[q].kind == TokenKind::Identifier || toks_[q].is("this") || toks_[q].is("super")))
            p->a = parseType();
    }
    if (is("this")) {
        p->tk0 = take();
        expect(".");
    }
    if (!isIdent()) failExpected("an identifier");
    p->tk1 = take();
    // An older way to write a parameter that is a function, as in "int f(int x)"; the inner list
    // goes to b.
    if (is("(")) p->b = parseFormalParams();
    if (is("?") && p->b) take();
    if (is("=") || is(":")) {
        // Both "=" and ":" introduce a default. It is refused for a required parameter while the
        // cursor is on that token, so the error points there.
        if (!optional) fail("Default values are allowed only for optional parameters.");
        p->tk2 = take();
        p->d = parseExpressionNoCascade();
    }
    return p;
}

// ---------------------------------------------------------------- statements

Node* Parser::parseBlock()
{
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* b = make(NodeKind::Block);
    b->tk0 = expect("{");
    while (!is("}")) {
        if (cur().kind == TokenKind::Eof) failExpected("'}'");
        b->kids.push_back(parseStatement());
    }
    b->tk1 = take();
    --depth_;
    return b;
}

Node* Parser::parseStatement()
{
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* s = nullptr;
    // Statements with a telling first token are sorted out first. The rest needs lookahead and
    // goes from the narrower form to the wider: declaration, then local function, then expression,
    // which takes whatever is left.
    if (is("{")) {
        s = parseBlock();
    } else if (is("if")) {
        s = parseIf();
    } else if (is("for") || (isWord("await") && at(1).is("for"))) {
        s = parseFor();
    } else if (is("while")) {
        s = make(NodeKind::WhileStmt);
        take();
        expect("(");
        s->a = parseExpression();
        expect(")");
        s->d = parseStatement();
    } else if (is("do")) {
        s = make(NodeKind::DoStmt);
        take();
        s->d = parseStatement();
        expect("while");
        expect("(");
        s->a = parseExpression();
        expect(")");
        expect(";");
    } else if (is("return")) {
        s = make(NodeKind::ReturnStmt);
        s->tk0 = take();
        if (!is(";")) s->a = parseExpression();
        expect(";");
    } else if (is("break") || is("continue")) {
        // "break", "continue" and "rethrow" share this kind, and tk0 tells which one it is. Only
        // the first two can have a label, in tk1.
        s = make(NodeKind::BreakStmt);
        s->tk0 = take();
        if (isIdent()) s->tk1 = take();
        expect(";");
    } else if (is("switch")) {
        s = make(NodeKind::SwitchStmt);
        s->tk0 = take();
        expect("(");
        s->a = parseExpression();
        expect(")");
        s->tk1 = expect("{");
        while (!is("}")) {
            if (cur().kind == TokenKind::Eof) failExpected("'}'");
            Node* c = make(NodeKind::SwitchCase);
            if (is("case")) {
                c->tk0 = take();
                c->a = parseExpression();
            } else if (is("default")) {
                c->tk0 = take();
            } else {
                failExpected("'case' or 'default'");
            }
            expect(":");
            // Labels that share a body each get a node: "case 1: case 2: f();" gives two cases,
            // the first with no kids.
            while (!is("case") && !is("default") && !is("}")) {
                if (cur().kind == TokenKind::Eof) failExpected("'}'");
                c->kids.push_back(parseStatement());
            }
            s->kids.push_back(c);
        }
        s->tk2 = expect("}");
    } else if (is("rethrow")) {
        s = make(NodeKind::BreakStmt);
        s->tk0 = take();
        expect(";");
    } else if (is("assert") && at(1).is("(")) {
        // Laid out like a call of a function named "assert".
        s = make(NodeKind::ExprStmt);
        Node* call = make(NodeKind::MethodCall);
        call->tk1 = take();
        call->c = parseArgs();
        s->a = call;
        expect(";");
    } else if (is("try")) {
        s = parseTry();
    } else if (is(";")) {
        s = make(NodeKind::EmptyStmt);
        s->tk0 = take();
    } else if (is("var") || is("final") || is("const") || (isWord("late") && isIdentAt(1)) ||
               (isWord("late") && (at(1).is("final") || at(1).is("var")))) {
        // Something like "const [1]" starts an expression, because no identifier follows. With an
        // identifier behind it, "const" is read as the start of a declaration.
        if (is("const") && !(isIdentAt(1))) {
            s = make(NodeKind::ExprStmt);
            s->a = parseExpression();
            expect(";");
        } else {
            s = make(NodeKind::VarStmt);
            std::vector<const Token*> mods;
            while (is("var") || is("final") || is("const") || isWord("late")) mods.push_back(take());
            Node* type = nullptr;
            // In "final x = 1" the scan steps over x and finds "=", so there is no type; in "final
            // int x" it finds x, so int is one.
            std::size_t p = pos_;
            if (looksLikeType(p) && toks_[p].kind == TokenKind::Identifier) type = parseType();
            s->a = parseVarDeclList(mods, type);
            expect(";");
        }
    } else if (looksLikeDeclaration()) {
        s = make(NodeKind::VarStmt);
        Node* type = parseType();
        s->a = parseVarDeclList({}, type);
        expect(";");
    } else {
        // Local function: [type] name ( ... ) { or =>
        std::size_t p = pos_;
        bool localFn = false;
        if (looksLikeType(p) && toks_[p].kind == TokenKind::Identifier && toks_[p + 1].is("(")) {
            // A local function and a call look alike up to the closing parenthesis, so the token
            // behind it decides: "int f(a) {" has "{" there, while "f(a);" has ";".
            const std::size_t after = matching(p + 1);
            localFn = toks_[after].is("{") || toks_[after].is("=>") ||
                      (toks_[after].kind == TokenKind::Identifier &&
                       (toks_[after].text == "async" || toks_[after].text == "sync"));
        } else if (isIdent() && at(1).is("(")) {
            const std::size_t after = matching(pos_ + 1);
            localFn = toks_[after].is("{") || (toks_[after].kind == TokenKind::Identifier &&
                                               (toks_[after].text == "async" || toks_[after].text == "sync"));
        }
        if (localFn) {
            s = make(NodeKind::LocalFunction);
            Node* fn = make(NodeKind::FunctionDecl);
            std::size_t q = pos_;
            // A name directly before "(" is the function's own name; anything else must start with
            // a return type.
            if (!(isIdent() && at(1).is("("))) {
                (void)q;
                fn->a = parseType();
            }
            fn->tk0 = expectIdent();
            s->a = parseFunctionRest(fn, false);
        } else {
            s = make(NodeKind::ExprStmt);
            s->a = parseExpression();
            expect(";");
        }
    }
    --depth_;
    return s;
}

Node* Parser::parseIf()
{
    Node* s = make(NodeKind::IfStmt);
    s->tk0 = take();
    expect("(");
    s->a = parseExpression();
    expect(")");
    s->b = parseStatement();
    // In "if (a) if (b) x(); else y();" the inner call of parseIf sees "else" first, so it belongs
    // to the nearest "if".
    if (is("else")) {
        s->tk1 = take();
        s->d = parseStatement();
    }
    return s;
}

Node* Parser::parseFor()
{
    Node* s = make(NodeKind::ForStmt);
    // tk0 is set only for "await for"; a plain loop leaves it null.
    if (isWord("await")) s->tk0 = take();
    take();
    expect("(");
    // for-in: [final|var] [Type] name in expr
    {
        std::size_t p = pos_;
        while (toks_[p].is("final") || toks_[p].is("var")) ++p;
        // The plain "x in" has to be tested before looksLikeType, which would step over x as if it
        // were a type and miss the "in" behind it. The second test finds "int x in".
        std::size_t q = p;
        bool forIn = false;
        if (toks_[q].kind == TokenKind::Identifier && toks_[q + 1].is("in")) {
            forIn = true;
        } else if (looksLikeType(q) && toks_[q].kind == TokenKind::Identifier && toks_[q + 1].is("in")) {
            forIn = true;
        }
        if (forIn) {
            // The node was made before the form was known, so its kind is changed. From here on a
            // holds the loop variable and b the iterated expression.
            s->kind = NodeKind::ForInStmt;
            std::vector<const Token*> mods;
            while (is("final") || is("var")) mods.push_back(take());
            Node* type = nullptr;
            if (!(isIdent() && at(1).is("in"))) type = parseType();
            s->a = parseVarDeclList(mods, type, false);
            take();  // in
            s->b = parseExpression();
            expect(")");
            s->d = parseStatement();
            return s;
        }
    }
    if (!is(";")) {
        if (is("var") || is("final") || looksLikeDeclaration()) {
            std::vector<const Token*> mods;
            while (is("var") || is("final")) mods.push_back(take());
            Node* type = nullptr;
            std::size_t p = pos_;
            // As in parseStatement, a type counts only when a name follows; otherwise the first
            // word is the variable.
            if (looksLikeType(p) && toks_[p].kind == TokenKind::Identifier) type = parseType();
            s->a = parseVarDeclList(mods, type);
        } else {
            s->a = parseExpression();
        }
    }
    expect(";");
    // All three parts may be missing: "for (;;)" leaves a and b null and list empty.
    if (!is(";")) s->b = parseExpression();
    expect(";");
    while (!is(")")) {
        s->list.push_back(parseExpression());
        if (!is(",")) break;
        take();
    }
    expect(")");
    s->d = parseStatement();
    return s;
}

Node* Parser::parseTry()
{
    Node* s = make(NodeKind::TryStmt);
    s->tk0 = take();
    s->d = parseBlock();
    while (isWord("on") || is("catch")) {
        Node* c = make(NodeKind::CatchClause);
        // "on T catch (e, s)" puts T in a, "catch" in tk2, e in tk0 and s in tk1. Either half may
        // stand alone, and s is optional.
        if (isWord("on")) {
            take();
            c->a = parseType();
        }
        if (is("catch")) {
            c->tk2 = take();
            expect("(");
            c->tk0 = expectIdent();
            if (is(",")) {
                take();
                c->tk1 = expectIdent();
            }
            expect(")");
        }
        c->d = parseBlock();
        s->kids.push_back(c);
    }
    if (is("finally")) {
        take();
        s->b = parseBlock();
    }
    // A "try" needs at least one handler or a "finally" block, which is kept in b.
    if (s->kids.empty() && !s->b) failExpected("'catch', 'on' or 'finally'");
    return s;
}

// ---------------------------------------------------------------- expressions

Node* Parser::parseExpression()
{
    Node* e = parseExpressionNoCascade();
    if (is("..") || is("?..")) {
        // The sections all apply to the same receiver, so they are siblings in kids and not nested
        // in each other. Without a section the expression is returned as it is, with no wrapper.
        Node* c = make(NodeKind::Cascade);
        c->a = e;
        while (is("..") || is("?..")) c->kids.push_back(parseCascadeSection());
        return c;
    }
    return e;
}

Node* Parser::parseCascadeSection()
{
    const Token* op = take();
    Node* sec = nullptr;
    if (is("[")) {
        Node* idx = make(NodeKind::Index);
        // The receiver slot a stays null at the root of a section, since the receiver belongs to
        // the enclosing cascade. tk0 holds the cascade operator, also for an index, where
        // parsePostfix would store "[".
        idx->tk0 = op;
        take();
        idx->b = parseExpression();
        expect("]");
        sec = idx;
    } else {
        Node* pa = make(NodeKind::PropertyAccess);
        pa->tk0 = op;
        pa->tk1 = expectIdent();
        sec = pa;
        if (is("(") || is("<")) {
            Node* mc = make(NodeKind::MethodCall);
            mc->tk0 = op;
            mc->tk1 = pa->tk1;
            if (is("<")) mc->b = parseTypeArgs();
            mc->c = parseArgs();
            sec = mc;
        }
    }
    // The section can go on with ordinary accesses and calls, as in "..a.b(1)", and these wrap the
    // root made above.
    sec = parsePostfix(sec);
    if (isAssignOp(cur().text) && cur().kind == TokenKind::Symbol) {
        Node* as = make(NodeKind::Assign);
        as->a = sec;
        as->tk0 = take();
        // The value is read without cascades so that the next ".." starts a new section: "x..a =
        // y..b = z" gives two sections on x, not a cascade on y.
        as->b = parseExpressionNoCascade();
        sec = as;
    }
    return sec;
}

Node* Parser::parseExpressionNoCascade()
{
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* result = nullptr;
    if (is("throw")) {
        result = make(NodeKind::Throw);
        take();
        result->a = parseExpressionNoCascade();
    } else if (looksLikeFunctionExpr()) {
        // Has to be tried before parseConditional, which would take the "(" for a parenthesised
        // expression.
        result = parseFunctionExpr();
    } else {
        Node* lhs = parseConditional();
        if (cur().kind == TokenKind::Symbol && isAssignOp(cur().text)) {
            Node* as = make(NodeKind::Assign);
            as->a = lhs;
            as->tk0 = take();
            // The recursion makes assignment group to the right: "a = b = c" is read as a = (b =
            // c).
            as->b = parseExpressionNoCascade();
            result = as;
        } else if (is(">") && at(1).is(">=") && cur().end == at(1).offset) {
            // ">>=" arrives as ">" and ">=", because a lone ">" is needed to close type arguments.
            // The offsets show that the two touch: in "a >>= b" the first ends at 3 and the second
            // starts there. One joined token takes their place.
            Node* as = make(NodeKind::Assign);
            as->a = lhs;
            Token t = cur();
            t.text = ">>=";
            take();
            take();
            arena_.synthesized.push_back(t);
            as->tk0 = &arena_.synthesized.back();
            as->b = parseExpressionNoCascade();
            result = as;
        } else {
            result = lhs;
        }
    }
    --depth_;
    return result;
}

bool Parser::looksLikeFunctionExpr() const
{
    std::size_t p = pos_;
    if (toks_[p].is("<")) {
        if (!skipTypeArgs(p)) return false;
    }
    if (!toks_[p].is("(")) return false;
    // The parameters are skipped unread. What follows the parenthesis decides: "(a) => a" and "(a)
    // { }" are functions, while "(a) + b" is not.
    const std::size_t after = matching(p);
    const Token& t = toks_[after];
    if (t.is("=>") || t.is("{")) return true;
    // The marker is an ordinary identifier, so it counts only when a body or the "*" of a
    // generator comes next.
    if (t.kind == TokenKind::Identifier && (t.text == "async" || t.text == "sync") &&
        (toks_[after + 1].is("=>") || toks_[after + 1].is("{") || toks_[after + 1].is("*")))
        return true;
    return false;
}

Node* Parser::parseFunctionExpr()
{
    Node* f = make(NodeKind::FunctionExpr);
    if (is("<")) f->b = parseTypeParams();
    f->c = parseFormalParams();
    std::vector<const Token*> mods;
    if (isWord("async") || isWord("sync")) {
        mods.push_back(take());
        if (is("*")) mods.push_back(take());
    }
    if (is("=>")) {
        Node* b = make(NodeKind::ExprBody);
        b->mods = mods;
        b->tk0 = take();
        // A ".." behind an arrow function is left for the expression around it. Unlike parseBody,
        // no semicolon is expected, since the function is part of a larger expression.
        b->a = parseExpressionNoCascade();
        f->d = b;
    } else {
        f->d = parseBlock();
        f->d->mods = mods;
    }
    return f;
}

Node* Parser::parseConditional()
{
    Node* cond = parseBinary(0);
    if (!is("?")) return cond;
    Node* c = make(NodeKind::Conditional);
    c->a = cond;
    c->tk0 = take();
    c->b = parseExpressionNoCascade();
    c->tk1 = expect(":");
    // Reading a full expression here makes nested conditionals group to the right: "a ? b : c ? d
    // : e" is a ? b : (c ? d : e).
    c->d = parseExpressionNoCascade();
    return c;
}

namespace {
int levelOf(const Token& t, const Token& next)
{
    // Asked once per operator level for every operand, so it looks at characters, not strings.
    if (t.kind != TokenKind::Symbol || t.text.empty() || t.text.size() > 2) return -1;
    const char a = t.text[0];
    const char b = t.text.size() > 1 ? t.text[1] : '\0';
    switch (a) {
        case '?':
            return b == '?' ? 0 : -1;
        case '|':
            return b == '|' ? 1 : b == '\0' ? 5 : -1;
        case '&':
            return b == '&' ? 2 : b == '\0' ? 7 : -1;
        case '=':
        case '!':
            return b == '=' ? 3 : -1;
        case '<':
            return b == '\0' || b == '=' ? 4 : b == '<' ? 8 : -1;
        case '>':
            if (b == '=') return 4;
            if (b != '\0') return -1;
            // Two ">" that touch are a shift, at level 8. A ">" that touches ">=" is the
            // assignment ">>=" and gets -1, so the operand ends there and parseExpressionNoCascade
            // can deal with it. With a space between them the first is a plain comparison.
            if (next.is(">") && t.end == next.offset) return 8;
            if (next.is(">=") && t.end == next.offset) return -1;
            return 4;
        case '^':
            return b == '\0' ? 6 : -1;
        case '+':
        case '-':
            return b == '\0' ? 9 : -1;
        case '*':
        case '/':
        case '%':
            return b == '\0' ? 10 : -1;
        case '~':
            return b == '/' ? 10 : -1;
        default:
            return -1;
    }
}
}  // namespace

Node* Parser::parseBinary(int level)
{
    // Each level reads its operands one level higher, so tighter operators end up deeper in the
    // tree. Beyond 10 there are no binary operators left.
    if (level > 10) return parseUnary();
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* left = parseBinary(level + 1);
    for (;;) {
        // These have a type on the right, not an operand, so they can't go through the general
        // path below. They rank with the comparisons.
        if (level == 4 && (is("is") || isWord("as"))) {
            if (is("is")) {
                Node* n = make(NodeKind::IsExpr);
                n->a = left;
                n->tk0 = take();
                // "is!" is two tokens; the second one is kept in tk1 and stays null for a plain
                // "is".
                if (is("!")) n->tk1 = take();
                n->b = parseType();
                left = n;
            } else {
                Node* n = make(NodeKind::AsExpr);
                n->a = left;
                n->tk0 = take();
                n->b = parseType();
                left = n;
            }
            continue;
        }
        if (levelOf(cur(), at(1)) != level) break;
        Node* n = make(NodeKind::Binary);
        n->a = left;
        if (level == 8 && is(">")) {
            // levelOf has made sure that the second ">" touches the first. The pieces are replaced
            // by one joined token, so that the node has a single operator.
            Token t = cur();
            t.text = ">>";
            take();
            take();
            // After the two calls of take, the token before the cursor is the second ">". Only a
            // third one that touches it makes ">>>".
            if (is(">") && toks_[pos_ - 1].end == cur().offset) {
                t.text = ">>>";
                take();
            }
            arena_.synthesized.push_back(t);
            n->tk0 = &arena_.synthesized.back();
        } else {
            n->tk0 = take();
        }
        // The right side is read one level higher and the loop wraps the left, so "a - b - c"
        // becomes (a - b) - c. In "a + b * c", level 9 takes "+" and its right side at level 10
        // takes in "b * c".
        n->b = parseBinary(level + 1);
        left = n;
        // Equality does not chain: after "a == b" a further "==" or "!=" is refused, with the
        // cursor on that second operator.
        if (level == 3 && levelOf(cur(), at(1)) == 3)
            fail("Equality expressions can't be used as operands of other equality expressions.");
    }
    --depth_;
    return left;
}

Node* Parser::parseUnary()
{
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* r = nullptr;
    if (is("-") || is("!") || is("~") || is("++") || is("--")) {
        r = make(NodeKind::Prefix);
        r->tk0 = take();
        // The operand takes in its own accesses and calls, so "-a.b" negates a.b, and prefixes can
        // be stacked.
        r->a = parseUnary();
    } else if (isWord("await") &&
               !(at(1).is(";") || at(1).is(")") || at(1).is(",") || at(1).is(".") || at(1).is("="))) {
        // "await" is not reserved. When followed by ";", ")", ",", "." or "=" it has no operand
        // and is read as a variable by the branch below.
        r = make(NodeKind::Prefix);
        r->tk0 = take();
        r->a = parseUnary();
    } else {
        r = parsePostfix(parsePrimary());
    }
    --depth_;
    return r;
}

Node* Parser::parsePostfix(Node* target)
{
    // Each round wraps the target, so "a.b[0](c)" becomes a call on an index on an access to a.
    // The loop ends at the first token that can't extend it.
    for (;;) {
        if (is(".") || is("?.")) {
            const Token* op = take();
            if (!isIdent()) failExpected("an identifier");
            const Token* name = take();
            if (is("(") || (is("<") && [&] {
                    // "<" may also be a comparison, so it opens type arguments only if a matching
                    // ">" is found with "(" right behind it: "a.f<int>(x)" is a call, "a.b < c" is
                    // not. The scan uses a copy of the position, so nothing is taken if it fails.
                    std::size_t p = pos_;
                    return skipTypeArgs(p) && toks_[p].is("(");
                }())) {
                Node* mc = make(NodeKind::MethodCall);
                mc->a = target;
                mc->tk0 = op;
                mc->tk1 = name;
                if (is("<")) mc->b = parseTypeArgs();
                mc->c = parseArgs();
                target = mc;
            } else {
                Node* pa = make(NodeKind::PropertyAccess);
                pa->a = target;
                pa->tk0 = op;
                pa->tk1 = name;
                target = pa;
            }
        } else if (is("[")) {
            Node* idx = make(NodeKind::Index);
            idx->a = target;
            idx->tk0 = take();
            idx->b = parseExpression();
            expect("]");
            target = idx;
        } else if (is("(") || (is("<") && [&] {
                       std::size_t p = pos_;
                       return skipTypeArgs(p) && toks_[p].is("(");
                   }())) {
            // Calls without a name after a dot, such as "f(x)" or "a[0](x)". Those of the form
            // "a.f(x)" were turned into a MethodCall above.
            Node* call = make(NodeKind::Call);
            call->a = target;
            if (is("<")) call->b = parseTypeArgs();
            call->c = parseArgs();
            target = call;
        } else if (is("!")) {
            Node* pf = make(NodeKind::Postfix);
            pf->a = target;
            pf->tk0 = take();
            target = pf;
        } else if ((is("++") || is("--"))) {
            Node* pf = make(NodeKind::Postfix);
            pf->a = target;
            pf->tk0 = take();
            target = pf;
        } else {
            return target;
        }
    }
}

Node* Parser::parseArgs()
{
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* args = make(NodeKind::ArgList);
    args->tk0 = expect("(");
    while (!is(")")) {
        // Only an identifier directly followed by ":" is a label. In "a ? b : c" the first
        // identifier is followed by "?", so a conditional is not mistaken for one. The colon
        // itself is not kept.
        if (isIdent() && at(1).is(":")) {
            Node* na = make(NodeKind::NamedArg);
            na->tk0 = take();
            take();
            na->a = parseExpressionNoCascade();
            args->kids.push_back(na);
        } else {
            args->kids.push_back(parseExpressionNoCascade());
        }
        if (is(",")) {
            take();
            if (is(")")) args->flag = true;
        } else if (!is(")")) {
            failExpected("')'");
        }
    }
    args->tk1 = take();
    --depth_;
    return args;
}

Node* Parser::parsePrimary()
{
    const Token& t = cur();
    if (t.kind == TokenKind::Number) {
        Node* n = make(NodeKind::Literal);
        n->tk0 = take();
        // Catches a number that runs into a name, as in "3 x", right at the name.
        if (isIdent()) failExpected("';'");
        return n;
    }
    if (t.kind == TokenKind::String) return parseStringLiteral();
    if (t.is("true") || t.is("false") || t.is("null") || t.is("this") || t.is("super")) {
        Node* n = make(NodeKind::Literal);
        n->tk0 = take();
        return n;
    }
    if (t.kind == TokenKind::Identifier) {
        Node* n = make(NodeKind::Identifier);
        n->tk0 = take();
        return n;
    }
    if (t.is("(")) {
        Node* n = make(NodeKind::Paren);
        n->tk0 = take();
        // Parentheses start afresh with a full expression, so a cascade is allowed inside:
        // "(a..b()).c".
        n->a = parseExpression();
        n->tk1 = expect(")");
        return n;
    }
    if (t.is("new") || t.is("const")) {
        const Token* kw = take();
        // After the keyword a bracket or type arguments mean a collection literal; a name means an
        // object being created. The keyword is passed on so that the literal can keep it.
        if (is("[") || is("{")) return is("[") ? parseListLiteral(kw, nullptr) : parseMapLiteral(kw, nullptr);
        if (is("<")) {
            Node* ta = parseTypeArgs();
            if (is("[")) return parseListLiteral(kw, ta);
            if (is("{")) return parseMapLiteral(kw, ta);
            failExpected("'[' or '{'");
        }
        Node* n = make(NodeKind::InstanceCreation);
        n->tk0 = kw;
        Node* type = make(NodeKind::TypeName);
        type->tk0 = expectIdent();
        // A prefix and a constructor name look the same here, so the first dot always goes to the
        // type: in "new A.b()" the type node holds A.b. Only a later dot, as in "new p.A.b()" or
        // "new A<int>.b()", fills tk1 and tk2 of the creation.
        if (is(".") && isIdentAt(1)) {
            type->tk1 = take();
            type->tk2 = take();
        }
        if (is("<")) type->a = parseTypeArgs();
        n->a = type;
        if (is(".")) {
            n->tk1 = take();
            n->tk2 = expectIdent();
        }
        n->c = parseArgs();
        return n;
    }
    if (t.is("[")) return parseListLiteral(nullptr, nullptr);
    if (t.is("{")) return parseMapLiteral(nullptr, nullptr);
    if (t.is("<")) {
        Node* ta = parseTypeArgs();
        if (is("[")) return parseListLiteral(nullptr, ta);
        if (is("{")) return parseMapLiteral(nullptr, ta);
        failExpected("'[' or '{'");
    }
    // A reserved word gets its own message, since it was probably meant as a name.
    if (t.kind == TokenKind::Keyword) fail("Expected an identifier but found '" + std::string(t.text) + "'.");
    failExpected("an expression");
}

Node* Parser::parseStringLiteral()
{
    Node* n = make(NodeKind::StringLit);
    // Neighbouring strings form one literal: 'a' 'b' gives a single node with two parts in list.
    while (cur().kind == TokenKind::String) {
        const Token* s = take();
        Node* part = arena_.make(NodeKind::Literal);
        part->tk0 = s;
        part->first = s;
        for (const StringPiece& piece : s->pieces) {
            // Plain text needs no node, as the part's token still has it. The interpolated
            // expressions become the part's kids in the order they occur.
            if (!piece.isInterpolation) continue;
            TokenWindow innerTokens(*piece.tokens);
            // The expression has its own token list and therefore its own parser. The arena is
            // shared, so the nodes remain in the same tree after the inner parser is gone.
            Parser inner(innerTokens, arena_);
            // The depth is carried over. Starting again from zero would let strings nested in
            // interpolations get round kMaxDepth.
            inner.depth_ = depth_;
            Node* e = make(NodeKind::Interpolation);
            e->a = inner.parseWholeExpression();
            part->kids.push_back(e);
        }
        n->list.push_back(part);
    }
    return n;
}

Node* Parser::parseListLiteral(const Token* constTok, Node* typeArgs)
{
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* n = make(NodeKind::ListLit);
    // Null unless "const" or "new" came before the literal; likewise a is null without type
    // arguments.
    n->tk0 = constTok;
    n->a = typeArgs;
    n->tk1 = expect("[");
    while (!is("]")) {
        // With false a ":" is not accepted, so "[a: b]" fails at the colon.
        n->kids.push_back(parseCollectionElement(false));
        if (is(",")) {
            take();
            if (is("]")) n->flag = true;
        } else if (!is("]")) {
            failExpected("']'");
        }
    }
    n->tk2 = take();
    --depth_;
    return n;
}

Node* Parser::parseMapLiteral(const Token* constTok, Node* typeArgs)
{
    if (++depth_ > kMaxDepth) fail("The text is nested too deeply.");
    Node* n = make(NodeKind::MapLit);
    n->tk0 = constTok;
    n->a = typeArgs;
    n->tk1 = expect("{");
    while (!is("}")) {
        // Entries without ":" are accepted as well, so a set such as "{1, 2}" also becomes a
        // MapLit, with plain expressions as kids.
        n->kids.push_back(parseCollectionElement(true));
        if (is(",")) {
            take();
            if (is("}")) n->flag = true;
        } else if (!is("}")) {
            failExpected("'}'");
        }
    }
    n->tk2 = take();
    --depth_;
    return n;
}

Node* Parser::parseCollectionElement(bool inMap)
{
    if (is("...") || is("...?")) {
        Node* s = make(NodeKind::Spread);
        s->tk0 = take();
        s->a = parseExpressionNoCascade();
        return s;
    }
    if (is("if")) {
        Node* s = make(NodeKind::IfElement);
        s->tk0 = take();
        expect("(");
        s->a = parseExpression();
        expect(")");
        // The branch is again an element, so spreads and further conditions can be nested. inMap
        // is handed on so that "{if (x) a: b}" may have an entry in its branch.
        s->b = parseCollectionElement(inMap);
        if (is("else")) {
            s->tk1 = take();
            s->d = parseCollectionElement(inMap);
        }
        return s;
    }
    Node* e = parseExpressionNoCascade();
    // A conditional used as a key has already taken its own colon, so in "{a ? b : c : d}" the
    // colon seen here is the second one.
    if (inMap && is(":")) {
        Node* me = make(NodeKind::MapEntry);
        // The entry begins where its key does; by now the cursor is already on the colon.
        me->first = e->first;
        me->a = e;
        me->tk0 = take();
        me->b = parseExpressionNoCascade();
        return me;
    }
    return e;
}

}  // namespace dart_format
