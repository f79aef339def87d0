#pragma once

#include "ast.h"
#include "token_window.h"

#include <string>
#include <vector>

namespace dart_format {

// Recursive-descent parser for the Dart this formatter supports. Throws SyntaxError.
class Parser final {
public:
    Parser(TokenWindow& tokens, NodeArena& arena) : toks_(tokens), arena_(arena), cur_(&tokens[0]) {}

    Node* parseCompilationUnit();
    // One directive or declaration of the unit at a time, nullptr at the end; `endOfText()` then holds the
    // comments after the last one.
    Node* parseUnitMember();
    const Token* endOfText() const { return &cur(); }
    // Lets go of the tokens of the members read so far; nothing may point at them any longer.
    void dropReadTokens() { toks_.dropBefore(pos_); }
    Node* parseWholeExpression();  // for "${...}" interpolations

private:
    const Token& cur() const { return *cur_; }
    const Token& at(std::size_t ahead) const;
    template <std::size_t N>
    bool is(const char (&s)[N]) const
    {
        return cur().is(s);
    }
    bool is(std::string_view s) const { return cur().is(s); }
    bool isIdent() const;
    bool isIdentAt(std::size_t ahead) const;
    bool isWord(std::string_view s) const { return cur().kind == TokenKind::Identifier && cur().text == s; }
    const Token* take()
    {
        const Token* t = cur_;
        if (t->kind != TokenKind::Eof) cur_ = &toks_[++pos_];
        return t;
    }
    const Token* expect(const char* s);
    const Token* expectIdent();
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void failExpected(const std::string& what) const;
    Node* make(NodeKind k)
    {
        Node* n = arena_.make(k);
        n->first = &cur();
        return n;
    }

    std::vector<Node*> parseMetadata();
    Node* parseDirective();
    Node* parseClass(std::vector<const Token*> mods);
    Node* parseEnum();
    Node* parseMember(std::string_view className);
    Node* parseFunctionRest(Node* fn, bool allowEmptyBody);
    Node* parseConstructorRest(Node* ctor);
    Node* parseTopLevel();
    Node* parseVarDeclList(std::vector<const Token*> mods, Node* type, bool allowInit = true);
    Node* parseBody(bool allowEmpty);

    bool looksLikeType(std::size_t& p) const;  // skips a type starting at token p when one is there
    bool skipTypeArgs(std::size_t& p) const;
    bool looksLikeDeclaration() const;  // "Type name" ahead
    bool looksLikeFunctionExpr() const;
    std::size_t matching(std::size_t p) const;  // index after the bracket that closes the one at p
    Node* parseType();
    Node* parseTypeArgs();
    Node* parseTypeParams();
    Node* parseFormalParams();
    Node* parseFormalParam(bool optional);

    Node* parseStatement();
    Node* parseBlock();
    Node* parseIf();
    Node* parseFor();
    Node* parseTry();

    Node* parseExpression();
    Node* parseExpressionNoCascade();
    Node* parseConditional();
    Node* parseBinary(int level);
    Node* parseUnary();
    Node* parsePostfix(Node* target);
    Node* parsePrimary();
    Node* parseStringLiteral();
    Node* parseArgs();
    Node* parseListLiteral(const Token* constTok, Node* typeArgs);
    Node* parseMapLiteral(const Token* constTok, Node* typeArgs);
    Node* parseCollectionElement(bool inMap);
    Node* parseFunctionExpr();
    Node* parseCascadeSection();

    TokenWindow& toks_;
    NodeArena& arena_;
    std::size_t pos_ = 0;
    const Token* cur_;  // toks_[pos_]
    int depth_ = 0;
};

}  // namespace dart_format
