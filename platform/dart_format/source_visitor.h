#pragma once

#include "ast.h"
#include "chunk_builder.h"
#include "token_window.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace dart_format {

// Walks the syntax tree and describes the output to a ChunkBuilder: text, possible breaks, the rules
// that govern them, indentation and nesting.
class SourceVisitor final {
public:
    explicit SourceVisitor(ChunkBuilder& builder) : b(builder) {}

    // The tokens that the tree points into: commas and semicolons, which the tree does not keep, are
    // found there with their comments.
    void setTokens(TokenWindow* tokens) { tokens_ = tokens; }
    void visitUnit(Node* unit);
    // The same, one directive or declaration at a time, then what follows the last one.
    void visitUnitMember(Node* n);
    void visitUnitEnd(const Token* eof);
    // Forgets the comments written so far, before the tokens that hold them are let go.
    void forgetWrittenComments() { done_.clear(); }
    std::size_t commentsWritten() const { return comments_; }

private:
    void visit(Node* n);
    void token(const Token* t);
    void write(const char* s) { b.write(s); }
    void punct(const char* s);  // a "," or ";" of the source
    void space() { b.write(" "); }
    void writeComments(const Token* t);
    void writeTrailingComments(const Token* t);
    // Comments before the bracket that closes a block, written inside it; true when they force it to split.
    bool writeCloserComments(const Token* close);
    void beginLine(const Token* first, bool allowBlank, bool forceBlank = false);
    int linesBefore(const Token* t) const;
    bool nextFlushLeft(const Token* t, std::size_t from) const;
    void soloSplit(int cost = 1, bool space = true);

    void visitMetadata(Node* n, bool inline_);
    void visitClass(Node* n);
    void visitEnum(Node* n);
    void visitMembers(const std::vector<Node*>& members, const Token* close);
    void visitFunctionDecl(Node* n);
    void visitConstructor(Node* n);
    void visitBody(Node* body, bool isLambda);
    void visitFieldDecl(Node* n);
    void visitVarDeclList(Node* n);
    void visitType(Node* n);
    void visitTypeArgs(Node* n);
    void visitTypeParams(Node* n);
    template <typename VisitElement>
    void visitGenericList(const Token* open, std::size_t count, VisitElement visitElement);
    void visitParams(Node* n, bool isLambda);
    void visitParam(Node* n);
    void visitDirective(Node* n);

    void visitBlockStatements(Node* block);
    void visitStatement(Node* n);
    void visitClauseBody(Node* body);

    void visitExpr(Node* n);
    void visitAssignment(const Token* op, Node* rhs);
    void visitBinary(Node* n);
    void visitConditional(Node* n);
    void visitChain(Node* n);
    void visitSelector(Node* sel);
    void visitArgs(Node* args);
    void visitArgSublist(const std::vector<Node*>& args, bool moreFollow);
    void visitTrailingCommaList(const Token* open, const std::vector<Node*>& items, const Token* close, bool isParams);
    void visitCollection(Node* n);
    void visitElements(const std::vector<Node*>& items, const Token* close, bool trailingComma);
    void visitFunctionExpr(Node* n);
    void visitNamedArg(Node* n);
    void visitString(Node* n);
    bool isBlockArg(Node* n) const;
    bool hasBlockArgument(Node* args) const;

    ChunkBuilder& b;
    std::unordered_set<const Comment*> done_;
    std::vector<bool> collectionSplits_;
    std::size_t comments_ = 0;
    struct UnitState {
        bool first = true;
        bool needsDouble = false;
        bool prevDirective = false;
    };
    UnitState unit_;
    TokenWindow* tokens_ = nullptr;
    std::size_t next_ = 0;            // index in tokens_ of the first token not written yet
    Rule* collectionRule_ = nullptr;  // rule for the next block argument
    bool flatBinary_ = false;         // the next binary expression adds no nesting (right after "=>")
    bool arrowBody_ = false;          // writing the body of "=>", outside any collection in it
};

}  // namespace dart_format
