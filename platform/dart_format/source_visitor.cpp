/*
 * Walks the syntax tree and replays it into the builder `b` as text, optional splits, rules, spans
 * and nesting levels; which optional splits are taken is left to the rules. A unit enters through
 * `visitUnit`, or member by member through `visitUnitMember` and then `visitUnitEnd`, and fans out
 * from there to statements, expressions and argument lists. `done_` records the comments already
 * written, so a comment can be placed early and is then passed over when its token is reached.
 * `next_` is the token position `punct` searches from. `flatBinary_`, `arrowBody_`,
 * `collectionRule_` and `collectionSplits_` hand context from an outer construct to an inner one
 * and must be cleared or restored around nested visits. Each start, nest or indent on the builder
 * needs its matching end, sometimes in another method.
 */
#include "source_visitor.h"

#include "argument_rule.h"
#include "combinator_rule.h"

#include <algorithm>
#include <cctype>

namespace dart_format {

namespace {

// An empty literal does not count, as it has no elements to break between: `[1]` is a collection
// here, `[]` is laid out like any plain expression. Null is accepted and gives false.
bool isCollection(const Node* n)
{
    return n && (n->kind == NodeKind::ListLit || n->kind == NodeKind::MapLit) && !n->kids.empty();
}

// True for `() { ... }` and also for `() {}`, since the block's statements are not looked at;
// false for `() => x`. Null is accepted, so callers can pass an optional operand directly.
bool hasBlockBody(const Node* n)
{
    return n && n->kind == NodeKind::FunctionExpr && n->d && n->d->kind == NodeKind::Block;
}

// The first token of an expression: binary and postfix nodes start at their operator.
const Token* beginToken(const Node* n)
{
    while (n) {
        switch (n->kind) {
            case NodeKind::Binary:
            case NodeKind::Assign:
            case NodeKind::Conditional:
            case NodeKind::IsExpr:
            case NodeKind::AsExpr:
            case NodeKind::Postfix:
            case NodeKind::Index:
            case NodeKind::Call:
            case NodeKind::Cascade:
            case NodeKind::MapEntry:
                n = n->a;
                continue;
            // These two may have no target, as in a bare call `foo(x)` or a cascade section. The
            // node then begins at its own first token; otherwise the search moves on to the
            // target.
            case NodeKind::PropertyAccess:
            case NodeKind::MethodCall:
                if (n->a) {
                    n = n->a;
                    continue;
                }
                return n->first;
            default:
                return n->first;
        }
    }
    // Reached when the node given, or a left operand met on the way down, is null.
    // `hasLineComment` accepts that null.
    return nullptr;
}

// Looks at the comments attached in front of the token, whether or not they were written already.
// `visitElements` uses it to choose a layout before anything is written.
bool hasLineComment(const Token* t)
{
    if (!t) return false;
    for (const Comment& c : t->comments) {
        if (c.isLine) return true;
    }
    return false;
}

// Adds up the newlines before every comment and before the token itself, without regard to
// `done_`. A total of 2 therefore need not mean a blank line: one newline, a comment, one more
// newline and the token also give 2. `visitElements` checks for comments before it reads 2 as a
// blank line.
int linesBeforeToken(const Token* t)
{
    int n = t->newlinesBefore;
    for (const Comment& c : t->comments) n += c.newlinesBefore;
    return n;
}

// Picks the functions that get a blank line after them. Arrow bodies, missing bodies and `{}` do
// not qualify, so runs of short members can stay close together.
bool nonEmptyBlockBody(const Node* body) { return body && body->kind == NodeKind::Block && !body->kids.empty(); }

}  // namespace

// ---------------------------------------------------------------- tokens and comments

int SourceVisitor::linesBefore(const Token* t) const
{
    // Measures the gap in front of whatever is written next: the first comment not yet in `done_`,
    // or the token when none is left. The answer changes as comments are written, so trailing
    // comments have to be dealt with before this is asked.
    for (const Comment& c : t->comments) {
        if (done_.count(&c)) continue;
        return c.newlinesBefore;
    }
    return t->newlinesBefore;
}

// Writes the comments that began on the line of the previous token and marks them in `done_`. It
// stops at the first one that starts a line of its own; that one and those after it stay unmarked,
// for the code that writes the next token or the closing bracket.
void SourceVisitor::writeTrailingComments(const Token* t)
{
    // Comments on the same line as the previous token stay there, but not after a block's opening brace.
    if (!b.atLineStart() && b.lastChunk()->text.back() == '{') return;
    for (std::size_t i = 0; i < t->comments.size(); ++i) {
        const Comment& c = t->comments[i];
        if (done_.count(&c)) continue;
        if (c.newlinesBefore > 0 || b.atLineStart()) break;
        space();
        b.write(c.text);
        done_.insert(&c);
        ++comments_;
        if (c.isLine) break;
        const int nextLines = i + 1 < t->comments.size() ? t->comments[i + 1].newlinesBefore : t->newlinesBefore;
        if (nextLines > 0) break;
    }
}

bool SourceVisitor::writeCloserComments(const Token* close)
{
    bool force = false;
    for (const Comment& c : close->comments) {
        if (done_.count(&c)) continue;
        done_.insert(&c);
        ++comments_;
        if (c.newlinesBefore == 0 && !b.atLineStart()) {
            space();
        } else if (!b.atFrameStart()) {
            b.commentBreak(c.newlinesBefore >= 2, c.atColumnZero);
        }
        b.writeComment(c.text);
        if (c.isLine || c.newlinesBefore > 0 || c.text.find('\n') != std::string::npos) force = true;
    }
    return force;
}

// Tells whether the next thing to be written is a comment that stood at column zero on a line of
// its own. The first unwritten comment from index `from` decides; later ones are not consulted.
bool SourceVisitor::nextFlushLeft(const Token* t, std::size_t from) const
{
    for (std::size_t i = from; i < t->comments.size(); ++i) {
        const Comment& c = t->comments[i];
        if (done_.count(&c)) continue;
        return c.newlinesBefore > 0 && c.atColumnZero;
    }
    return false;
}

// Starts the line of a member or statement. Trailing comments go first, while the previous line is
// still open, and then `linesBefore` measures what remains. For `a; // x`, an empty line and `b;`,
// the comment joins `a;` and the gap of 2 newlines keeps one blank line. Larger gaps shrink to one
// blank line too, and `forceBlank` adds one even where the source had none.
void SourceVisitor::beginLine(const Token* first, bool allowBlank, bool forceBlank)
{
    writeTrailingComments(first);
    const bool blank = forceBlank || (allowBlank && linesBefore(first) >= 2);
    b.hardSplit(blank, nextFlushLeft(first, 0));
}

// Writes the comments of a token that are still pending and leaves the output ready for the
// token's text, with a break or a space as needed. `token` calls this before its text;
// `visitElements` calls it earlier to put the comments ahead of a new line rule, after which
// `token` finds them done.
void SourceVisitor::writeComments(const Token* t)
{
    for (std::size_t i = 0; i < t->comments.size(); ++i) {
        const Comment& c = t->comments[i];
        if (done_.count(&c)) continue;
        done_.insert(&c);
        ++comments_;
        const bool multiLine = c.text.find('\n') != std::string::npos;
        if (c.newlinesBefore == 0 && !b.atFrameStart()) {
            // A comment on the line of the text before it stays with that text, even across a possible break.
            bool moved = false;
            if (b.onSplit() && !multiLine) {
                const std::string& before = b.textBeforeSplit();
                const char last = before.empty() ? '\0' : before.back();
                const bool blockAfterComma = last == ',' && c.text.compare(0, 2, "/*") == 0;
                if (!blockAfterComma && last != '(' && last != '[' && last != '{') {
                    if (!before.empty() && last != ' ') b.writeBeforeSplit(" ");
                    b.writeBeforeSplit(c.text);
                    moved = true;
                }
            }
            if (!moved && !b.atLineStart()) {
                const std::string& last = b.lastChunk()->text;
                const char ch = last.back();
                if (ch != ' ' && (c.isLine || (ch != '(' && ch != '[' && ch != '{'))) space();
            }
            if (!moved) b.writeComment(c.text);
        } else {
            b.commentBreak(c.newlinesBefore >= 2, c.atColumnZero);
            b.writeComment(c.text);
        }
        int linesAfter = i + 1 < t->comments.size() ? t->comments[i + 1].newlinesBefore : t->newlinesBefore;
        // The text after a line comment would become part of the comment, so a break is forced
        // even if no newline was counted. A multi-line comment that is the last before its token
        // gets the same break.
        if (linesAfter == 0 && (c.isLine || (i + 1 == t->comments.size() && multiLine))) linesAfter = 1;
        if (linesAfter > 0) b.commentBreak(linesAfter >= 2, false);
    }
    if (!b.atLineStart() && !b.onSplit()) {
        const std::string_view tx = t->text;
        if (tx != ")" && tx != "]" && tx != "}" && tx != "," && tx != ";" && t->kind != TokenKind::Eof &&
            b.lastChunk()->text.back() != ' ')
            space();
    }
}

// Main way to write a token that the tree keeps. Null is accepted, which lets callers pass
// optional tokens unguarded. It also moves `next_` past the token, and `punct` depends on that to
// find the punctuation that follows.
void SourceVisitor::token(const Token* t)
{
    if (!t) return;
    if (tokens_) {
        // Tokens of interpolations live in lists of their own and leave the position alone.
        if (const std::size_t i = tokens_->indexOf(t); i != TokenWindow::npos) next_ = i + 1;
    }
    if (!t->comments.empty()) writeComments(t);
    b.write(t->text);
}

// Writes punctuation that the tree has no field for. It looks for the real token near `next_`, so
// that comments attached to a comma or semicolon are written with it. If the token is not found,
// the plain text is written and `next_` stays where it was.
void SourceVisitor::punct(const char* s)
{
    if (tokens_) {
        // Closing brackets written without their tokens may stand between.
        const std::size_t from = std::max(next_, tokens_->firstHeld());
        // Looks at four tokens at most. In `f(() { g(); }, 1)` the body's `}` is written as text,
        // so `next_` still points at it; the search steps over that brace and finds the comma. It
        // halts at any other token, and at a closer that carries comments.
        for (std::size_t k = from; k < from + 4; ++k) {
            const Token& t = (*tokens_)[k];
            if (t.text == s) {
                token(&t);
                return;
            }
            const bool closer = t.text == ")" || t.text == "]" || t.text == "}" || t.text == ">";
            if (!closer || !t.comments.empty()) break;
        }
    }
    write(s);
}

// Adds one split under a rule of its own, so it can be taken without the other splits around it.
// `cost` weighs that break against others, and `sp` says whether a space stands there when the
// line is not broken.
void SourceVisitor::soloSplit(int cost, bool sp)
{
    b.startRule(b.makeRule(cost));
    b.split(sp);
    b.endRule();
}

// ---------------------------------------------------------------- declarations

void SourceVisitor::visitUnit(Node* unit)
{
    // Takes the same path as a caller that feeds members one by one: `unit_` carries the spacing
    // state from one member to the next, and the end token is handled last for its comments.
    for (Node* n : unit->kids) visitUnitMember(n);
    visitUnitEnd(unit->tk0);
}

// Separates top-level members. A blank line is forced before and after a class or enum, after a
// function with statements, and between the last directive and what follows it. Elsewhere the
// blank line of the source decides, so `int a;` and `int b;` stay together or apart as written.
// The first member gets no break in front of it.
void SourceVisitor::visitUnitMember(Node* n)
{
    const bool isType = n->kind == NodeKind::ClassDecl || n->kind == NodeKind::EnumDecl;
    const bool isDirective = n->kind == NodeKind::Directive;
    if (!unit_.first) {
        const bool blank = unit_.needsDouble || isType || (unit_.prevDirective && !isDirective);
        beginLine(n->first, true, blank);
    }
    unit_.first = false;
    visit(n);
    unit_.needsDouble = isType;
    if (n->kind == NodeKind::FunctionDecl && nonEmptyBlockBody(n->d)) unit_.needsDouble = true;
    unit_.prevDirective = isDirective;
}

// Writes what is left in front of the end token; the end token itself has no text to add. A
// comment on the last declaration's line stays there, the others get lines of their own, and in a
// unit with nothing but comments the first one opens the output without a break.
void SourceVisitor::visitUnitEnd(const Token* eof)
{
    // Comments after the last declaration.
    if (eof && !eof->comments.empty()) {
        writeTrailingComments(eof);
        for (const Comment& c : eof->comments) {
            if (done_.count(&c)) continue;
            done_.insert(&c);
            ++comments_;
            if (!b.atLineStart()) b.hardSplit(c.newlinesBefore >= 2);
            b.write(c.text);
        }
    }
}

// Writes annotations either each on a line of its own, for declarations, or in line with a space
// after each, for enum values. Parameters do not come through here, because their breaks are
// optional and need a rule; see `visitParam`.
void SourceVisitor::visitMetadata(Node* n, bool inline_)
{
    for (Node* m : n->metadata) {
        token(m->tk0);
        visitExpr(m->a);
        if (m->b) visitArgs(m->b);
        if (inline_)
            space();
        else
            b.hardSplit();
    }
}

void SourceVisitor::visit(Node* n)
{
    switch (n->kind) {
        case NodeKind::Directive:
            visitDirective(n);
            break;
        case NodeKind::ClassDecl:
            visitClass(n);
            break;
        case NodeKind::EnumDecl:
            visitEnum(n);
            break;
        case NodeKind::FunctionDecl:
            visitFunctionDecl(n);
            break;
        case NodeKind::Constructor:
            visitConstructor(n);
            break;
        case NodeKind::FieldDecl:
            visitFieldDecl(n);
            break;
        // Everything that is not a declaration is taken as a statement. This lets `visitMembers`
        // serve class bodies, blocks and switch cases alike.
        default:
            visitStatement(n);
            break;
    }
}

// A directive is a flat run of tokens, spaced by looking at neighbours: nothing before `.` or `,`
// and nothing after `.`. `library a.b` and `show A, B` come out that way. No optional split is
// offered between the tokens, so a long import stays on one line.
void SourceVisitor::visitDirective(Node* n)
{
    visitMetadata(n, false);
    token(n->tk0);
    const Token* prev = n->tk0;
    for (const Token* t : n->mods) {
        const bool glue = t->is(".") || t->is(",") || prev->is(".");
        if (!glue) space();
        token(t);
        prev = t;
    }
    token(n->tk1);
}

void SourceVisitor::visitClass(Node* n)
{
    visitMetadata(n, false);
    for (const Token* m : n->mods) {
        token(m);
        space();
    }
    // Header lines that wrap are indented past the class. The nesting is closed before the opening
    // brace, so the body is not indented by it.
    b.nestExpression();
    token(n->tk0);
    space();
    token(n->tk1);
    if (n->a) visitTypeParams(n->a);
    if (n->b) {
        soloSplit();
        punct("extends");
        space();
        visitType(n->b);
    }
    if (!n->list.empty() || !n->list2.empty()) {
        // The `with` and `implements` clauses share one rule, which is told which splits stand
        // before a keyword and which before a name. It can then choose between layouts of both
        // clauses together. The `extends` break above has its own rule and is decided separately.
        CombinatorRule* rule = b.make<CombinatorRule>();
        b.startRule(rule);
        auto clause = [&](const char* keyword, const std::vector<Node*>& types) {
            // An absent clause must add no split; otherwise the rule would hold a combinator with
            // no text behind it.
            if (types.empty()) return;
            rule->addCombinator(b.split(true));
            b.nestExpression();
            punct(keyword);
            rule->addName(b.split(true));
            for (std::size_t i = 0; i < types.size(); ++i) {
                if (i) {
                    punct(",");
                    rule->addName(b.split(true));
                }
                visitType(types[i]);
            }
            b.unnest();
        };
        clause("with", n->list);
        clause("implements", n->list2);
        b.endRule();
    }
    b.unnest();
    space();
    token(n->tk2);
    visitMembers(n->kids, n->c->tk0);
}

// Lays out the inside of a braced body after the caller has written the opening brace, and writes
// the closing brace too. Class bodies, blocks and switches share it. Members each start a line of
// their own, followed by the comments that stand before the closing brace.
void SourceVisitor::visitMembers(const std::vector<Node*>& members, const Token* close)
{
    // With no members and no comments the closer follows at once, giving `{}`. A lone comment is
    // enough to open the body over several lines.
    if (members.empty() && close->comments.empty()) {
        token(close);
        return;
    }
    b.indent();
    bool needsDouble = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Blank lines in front of the first member are dropped, since `allowBlank` is false for
        // it. After a function with statements `needsDouble` adds one, even if the source had
        // none.
        beginLine(members[i]->first, i > 0, needsDouble);
        visit(members[i]);
        // Methods and local functions with statements get a blank line after them.
        const Node* fn = members[i]->kind == NodeKind::LocalFunction ? members[i]->a : members[i];
        needsDouble = fn->kind == NodeKind::FunctionDecl && nonEmptyBlockBody(fn->d);
    }
    writeTrailingComments(close);
    bool own = false;
    // Comments on the last member's line were just written, so any still unmarked needs a line of
    // its own. They are placed before `unindent`, which gives them the members' indentation and
    // not the brace's.
    for (const Comment& c : close->comments) {
        if (!done_.count(&c)) own = true;
    }
    if (own) {
        b.hardSplit(!members.empty() && linesBefore(close) >= 2);
        for (const Comment& c : close->comments) {
            if (done_.count(&c)) continue;
            done_.insert(&c);
            ++comments_;
            if (!b.atLineStart()) b.hardSplit(c.newlinesBefore >= 2);
            b.write(c.text);
        }
    }
    // The indentation is dropped before the break, so the closing brace lines up with the start of
    // the construct.
    b.unindent();
    b.hardSplit();
    // The comments are already out, so the brace is written as plain text. `next_` therefore stays
    // in front of it, which is why `punct` may step over closing brackets.
    b.write(close->text);
}

void SourceVisitor::visitEnum(Node* n)
{
    visitMetadata(n, false);
    token(n->tk0);
    space();
    token(n->tk1);
    space();
    b.startRule(b.makeRule());
    token(n->tk2);
    // Two rules are at work: the outer one decides whether the braces open up, while this free,
    // hard one puts the values on separate lines once they do. `visitParams`,
    // `visitTrailingCommaList` and `visitCollection` use the same pair.
    Rule* element = b.makeRule(0);
    element->hard = true;
    b.startBlock(element);
    for (std::size_t i = 0; i < n->list.size(); ++i) {
        if (i) b.split(true);
        visitMetadata(n->list[i], true);
        token(n->list[i]->tk0);
        // The comma after the last value is kept when the source had one, and that same flag makes
        // `endBlock` below force the split. An enum written as `{ a, b }` may stay on one line, `{
        // a, b, }` may not.
        if (i + 1 < n->list.size() || n->flag) punct(",");
    }
    // Has to come before `endBlock`: the comments belong inside the block, and the result takes
    // part in the decision to split it.
    const bool force = writeCloserComments(n->c->tk0);
    b.endBlock(n->flag || force, true);
    b.endRule();
    token(n->c->tk0);
}

void SourceVisitor::visitFieldDecl(Node* n)
{
    visitMetadata(n, false);
    b.nestExpression();
    visitVarDeclList(n->a);
    punct(";");
    b.unnest();
}

// Writes modifiers, type and variables but no semicolon. Fields and statements add that
// themselves, and loop headers go on with something else.
void SourceVisitor::visitVarDeclList(Node* n)
{
    b.nestExpression();
    for (const Token* m : n->mods) {
        token(m);
        space();
    }
    // The breaks between variables share this rule, so in `int a = 1, b = 2, c = 3` they are taken
    // together. The break between type and first name has its own rule inside it.
    Rule* rule = b.makeRule();
    b.startRule(rule);
    if (n->a) {
        visitType(n->a);
        soloSplit();
    }
    for (std::size_t i = 0; i < n->kids.size(); ++i) {
        Node* v = n->kids[i];
        if (i) {
            punct(",");
            b.split(true);
        }
        token(v->tk0);
        if (v->tk1) visitAssignment(v->tk1, v->a);
    }
    b.endRule();
    b.unnest();
}

// Handles function types first, where the return type is optional, and then plain names with an
// optional prefix as in `p.Foo`. The nullable mark comes last in both forms, after parameters or
// type arguments.
void SourceVisitor::visitType(Node* n)
{
    if (n->kind == NodeKind::FunctionType) {
        if (n->a) {
            visitType(n->a);
            space();
        }
        token(n->tk0);
        visitParams(n->c, false);
        if (n->flag) write("?");
        return;
    }
    token(n->tk0);
    if (n->tk1) {
        token(n->tk1);
        token(n->tk2);
    }
    if (n->a) visitTypeArgs(n->a);
    if (n->flag) write("?");
}

// Type arguments and type parameters split like the reference's generic lists: not at all, before the last
// element only, before a later one, or after "<" and before every element.
template <typename VisitElement>
void SourceVisitor::visitGenericList(const Token* open, std::size_t count, VisitElement visitElement)
{
    // The rule is told of every split in order, starting with the one right after `<`, which
    // carries no space. That order lets it tell a break before the first element from one before a
    // later element.
    ElementLineRule* rule = b.make<ElementLineRule>();
    b.startRule(rule);
    b.startSpan();
    b.nestExpression();
    // Type parameters pass no opening token, so `punct` looks it up to keep its comments. Type
    // arguments pass the token they hold.
    if (open)
        token(open);
    else
        punct("<");
    rule->beforeElement(b.split(false));
    for (std::size_t i = 0; i < count; ++i) {
        if (i) {
            punct(",");
            rule->beforeElement(b.split(true));
        }
        visitElement(i);
    }
    punct(">");
    b.unnest();
    b.endSpan();
    b.endRule();
}

void SourceVisitor::visitTypeArgs(Node* n)
{
    visitGenericList(n->tk0, n->list.size(), [&](std::size_t i) { visitType(n->list[i]); });
}

// A bound such as `T extends Foo` is held together: the keyword is written as plain text with its
// spaces, and breaks are possible between parameters or inside the bound's own type arguments.
void SourceVisitor::visitTypeParams(Node* n)
{
    visitGenericList(nullptr, n->kids.size(), [&](std::size_t i) {
        token(n->kids[i]->tk0);
        if (n->kids[i]->a) {
            write(" extends ");
            visitType(n->kids[i]->a);
        }
    });
}

void SourceVisitor::visitFunctionDecl(Node* n)
{
    visitMetadata(n, false);
    for (const Token* m : n->mods) {
        token(m);
        space();
    }
    if (n->a) {
        visitType(n->a);
        space();
    }
    if (n->tk1) {
        token(n->tk1);
        space();
    }
    token(n->tk0);
    if (n->b) visitTypeParams(n->b);
    const bool arrow = n->d && n->d->kind == NodeKind::ExprBody;
    // For `=>` functions the rule is opened ahead of the parameters, so that a split among the
    // parameters also splits after the arrow. Its `endRule` is in `visitBody`; this method closes
    // just the nesting. Changing one of the two places without the other leaves the rules
    // unbalanced.
    if (arrow) {
        b.nestExpression();
        b.startRule(b.makeRule(1));
    }
    if (n->c) visitParams(n->c, false);
    visitBody(n->d, false);
    if (arrow) b.unnest();
}

// Writes a function body, or nothing for null. When the body is an expression the caller must
// already have opened the arrow rule, because this method ends it. Block bodies need no such rule.
void SourceVisitor::visitBody(Node* body, bool isLambda)
{
    if (!body) return;
    if (body->kind == NodeKind::EmptyBody) {
        token(body->tk0);
        return;
    }
    for (const Token* m : body->mods) {
        space();
        token(m);
    }
    if (body->kind == NodeKind::ExprBody) {
        // The arrow rule was opened before the parameters.
        space();
        token(body->tk0);
        b.split(true);
        // A binary body keeps the arrow rule open: when its operators split, so does "=>".
        const bool binary = body->a && body->a->kind == NodeKind::Binary;
        // For any other body the rule ends before the expression, so the expression can split
        // inside while its start stays on the line of `=>`.
        if (!binary) b.endRule();
        if (body->flag) {
            visitType(body->a);
            punct(";");
            return;
        }
        b.startSpan();
        // Tells `visitBinary` to skip its own nesting, as the arrow has already added one level.
        // Without it the later operands would be indented twice.
        flatBinary_ = binary;
        // A collection anywhere in the body of "=>" (outside other collections) indents its elements by the
        // arrow's expression indentation too.
        const bool outerArrowBody = arrowBody_;
        // Saved and restored because arrow functions can sit inside one another. The outermost
        // collection met in the body reads this flag and switches it off for its own elements.
        arrowBody_ = true;
        visitExpr(body->a);
        arrowBody_ = outerArrowBody;
        b.endSpan();
        if (binary) b.endRule();
        // A lambda is part of a larger expression, so the semicolon belongs to the statement
        // around it.
        if (!isLambda) punct(";");
        return;
    }
    space();
    visitBlockStatements(body);
}

void SourceVisitor::visitConstructor(Node* n)
{
    visitMetadata(n, false);
    for (const Token* m : n->mods) {
        token(m);
        space();
    }
    token(n->tk0);
    if (n->tk1) {
        token(n->tk1);
        token(n->tk2);
    }
    // A body with the flag set is the form `= Other`, written further down without `=>`. It does
    // not go through `visitBody`, so an arrow rule opened here would not be ended.
    const bool arrow = n->d && n->d->kind == NodeKind::ExprBody && !n->d->flag;
    if (arrow) {
        b.nestExpression();
        b.startRule(b.makeRule(1));
    }
    visitParams(n->c, false);
    if (!n->kids.empty()) {
        // The first initializer may stay on the signature's line, while the ones after it each
        // start a line. The indent of 4 places the colon and the further 2 match the width of `:
        // `, so with members at column 2 the colon stands at 6 and the later initializers line up
        // at 8.
        Rule* rule = b.makeRule(1);
        b.startRule(rule);
        b.indent(4);
        b.split(true);
        write(": ");
        b.indent(2);
        for (std::size_t i = 0; i < n->kids.size(); ++i) {
            Node* k = n->kids[i];
            if (i) {
                punct(",");
                b.hardSplit();
            }
            if (k->kind == NodeKind::FieldInitializer) {
                // The token fields are not in source order: for `this.x = 1` the receiver and the
                // dot are `tk0` and `tk2`, and the name `tk1` follows. Without a receiver just the
                // name is written.
                if (k->tk0) {
                    token(k->tk0);
                    token(k->tk2);
                }
                token(k->tk1);
                visitAssignment(nullptr, k->a);
            } else {
                token(k->tk0);
                if (k->tk1) {
                    token(k->tk1);
                    token(k->tk2);
                }
                visitArgs(k->b);
            }
        }
        // Takes back both indents above in one call, 4 + 2. If either changes, this number has to
        // change with it.
        b.unindent(6);
        b.endRule();
    }
    if (n->d && n->d->kind == NodeKind::ExprBody && n->d->flag) {
        write(" = ");
        visitType(n->d->a);
        punct(";");
        return;
    }
    visitBody(n->d, false);
    if (arrow) b.unnest();
}

void SourceVisitor::visitParams(Node* n, bool isLambda)
{
    // The closing parenthesis is the last entry of `mods`, in all three layouts, so `mods` must
    // not be empty even for `()`.
    if (n->kids.empty()) {
        token(n->tk0);
        token(n->mods.back());
        return;
    }
    if (n->flag) {
        // A trailing comma spreads the parameters one per line.
        token(n->tk0);
        std::vector<Node*> required;
        std::vector<Node*> optional;
        for (Node* p : n->kids) (p->flag ? optional : required).push_back(p);
        Rule* element = b.makeRule(0);
        element->hard = true;
        b.startRule(b.makeRule());
        // If there are no required parameters the opening bracket joins the parenthesis as `({`,
        // ahead of the block. Otherwise it follows the comma of the last required one, as in `int
        // a, {`, and the optional ones start on the next line.
        if (required.empty()) b.write(n->tk1->text);
        b.startBlock(element);
        for (std::size_t i = 0; i < required.size(); ++i) {
            if (i) b.split(true);
            visitParam(required[i]);
            punct(",");
        }
        if (!optional.empty()) {
            if (!required.empty()) {
                space();
                b.write(n->tk1->text);
            }
            for (std::size_t i = 0; i < optional.size(); ++i) {
                if (i || !required.empty()) b.split(true);
                visitParam(optional[i]);
                punct(",");
            }
        }
        b.endBlock(true);
        b.endRule();
        // Written after the block has ended, so the two closers share a line as `})` at the outer
        // indentation.
        if (!optional.empty()) token(n->tk2);
        token(n->mods.back());
        return;
    }
    b.nestExpression();
    token(n->tk0);
    std::vector<Node*> required;
    std::vector<Node*> optional;
    for (Node* p : n->kids) (p->flag ? optional : required).push_back(p);
    PositionalRule* rule = nullptr;
    if (!required.empty()) {
        rule = b.make<PositionalRule>(nullptr, 0, 0);
        rule->cost = 1;
        b.startRule(rule);
        // A lambda offers no break right after its `(`. The rule still gets a null entry, which
        // keeps the first parameter's place in its list of arguments.
        if (isLambda)
            rule->beforeArgument(nullptr);
        else
            rule->beforeArgument(b.split(false));
        b.startSpan();
        for (std::size_t i = 0; i < required.size(); ++i) {
            visitParam(required[i]);
            // The last required parameter has a comma just when optional ones follow: `(a, {b})`
            // needs it, `(a)` does not.
            if (i + 1 < required.size() || !optional.empty()) punct(",");
            if (i + 1 < required.size()) rule->beforeArgument(b.split(true));
        }
        b.endSpan();
        b.endRule();
    }
    if (!optional.empty()) {
        NamedRule* named = b.make<NamedRule>(nullptr, false);
        // Links the two rules so that the choice made for the required parameters can limit how
        // the optional ones split. Without required parameters there is nothing to link.
        if (rule) rule->setNamedRule(named);
        b.startRule(named);
        // The split comes before the bracket, so `{` moves to the new line along with the first
        // optional parameter. The space is asked for when something stands before it: `(a, {b})`
        // but `({b})`.
        named->beforeArgument(b.split(!required.empty()));
        b.write(n->tk1->text);
        for (std::size_t i = 0; i < optional.size(); ++i) {
            visitParam(optional[i]);
            if (i + 1 < optional.size()) {
                punct(",");
                named->beforeArgument(b.split(true));
            }
        }
        b.endRule();
        token(n->tk2);
    }
    token(n->mods.back());
    b.unnest();
}

void SourceVisitor::visitParam(Node* p)
{
    // Annotations stay on the parameter's line unless they or the parameter split; the parameter then
    // starts a line of its own, indented under them.
    const bool annotated = !p->metadata.empty();
    if (annotated) {
        b.startRule(b.makeRule());
        for (Node* m : p->metadata) {
            token(m->tk0);
            visitExpr(m->a);
            if (m->b) visitArgs(m->b);
            // The nesting starts ahead of the split after the last annotation, so that the
            // parameter itself is indented when this break is taken. The breaks between
            // annotations come before it and are not. It is closed at the end, together with the
            // shared rule.
            if (m == p->metadata.back()) b.nestExpression();
            b.split(true);
        }
    }
    // A long type and name part, the name indented.
    b.nestExpression();
    for (const Token* m : p->mods) {
        token(m);
        space();
    }
    if (p->a) {
        visitType(p->a);
        // The name may go to the next line after a long type. A parameter with a receiver, as in
        // `int this.x`, gets a plain space instead, so no break is offered there.
        if (p->tk1 && !p->tk0)
            soloSplit();
        else
            space();
    }
    if (p->tk0) {
        token(p->tk0);
        write(".");
    }
    token(p->tk1);
    // A parameter with a parameter list of its own, such as `void f(int a)`, comes back through
    // `visitParams` for the inner list.
    if (p->b) visitParams(p->b, false);
    if (p->tk2) {
        // The default value follows `=` with spaces on both sides, while any other separator sits
        // tight against the name, as in `a: 1`. In both forms the value may move to the next line.
        if (p->tk2->text == "=") {
            space();
            token(p->tk2);
            soloSplit();
        } else {
            token(p->tk2);
            soloSplit();
        }
        visitExpr(p->d);
    }
    b.unnest();
    if (annotated) {
        b.unnest();
        b.endRule();
    }
}

// ---------------------------------------------------------------- statements

void SourceVisitor::visitBlockStatements(Node* block)
{
    token(block->tk0);
    visitMembers(block->kids, block->tk1);
}

// Writes the body of an `if`, `else` or loop. A block opens on the header's line. A single
// statement may stay there too, as in `if (a) return;`, or drop to the next line indented by 2;
// the split decides by the room there is.
void SourceVisitor::visitClauseBody(Node* body)
{
    if (body->kind == NodeKind::Block) {
        space();
        visitBlockStatements(body);
        return;
    }
    b.nestExpression(2);
    soloSplit();
    visitStatement(body);
    b.unnest();
}

// Dispatches on the kind and writes a statement with its own semicolon, if it has one; line breaks
// between statements belong to the caller. The nesting around expressions indents wrapped lines
// past the statement. A kind with no case here writes nothing, so a new one must be added.
void SourceVisitor::visitStatement(Node* n)
{
    switch (n->kind) {
        case NodeKind::Block:
            visitBlockStatements(n);
            break;
        case NodeKind::ExprStmt:
            b.nestExpression();
            visitExpr(n->a);
            punct(";");
            b.unnest();
            break;
        case NodeKind::VarStmt:
            b.nestExpression();
            visitVarDeclList(n->a);
            punct(";");
            b.unnest();
            break;
        case NodeKind::ReturnStmt:
            b.nestExpression();
            token(n->tk0);
            if (n->a) {
                space();
                visitExpr(n->a);
            }
            punct(";");
            b.unnest();
            break;
        case NodeKind::IfStmt:
            // A comment that breaks the line before ")" leaves it at continuation indent.
            b.nestExpression();
            token(n->tk0);
            write(" (");
            visitExpr(n->a);
            punct(")");
            b.unnest();
            visitClauseBody(n->b);
            if (n->d) {
                // After a block `else` shares the line of the closing brace. After a single
                // statement it has to start a line, or it would run on behind the statement's
                // semicolon.
                if (n->b->kind == NodeKind::Block)
                    space();
                else
                    b.hardSplit();
                token(n->tk1);
                // An `else if` is written as one more statement on the same line. Sending it
                // through `visitClauseBody` would offer a break between the two words and indent
                // every further branch.
                if (n->d->kind == NodeKind::IfStmt) {
                    space();
                    visitStatement(n->d);
                } else {
                    visitClauseBody(n->d);
                }
            }
            break;
        case NodeKind::ForStmt:
            if (n->tk0) {
                token(n->tk0);
                space();
            }
            write("for (");
            if (n->a) {
                if (n->a->kind == NodeKind::VarDeclList)
                    visitVarDeclList(n->a);
                else
                    visitExpr(n->a);
            }
            // Both semicolons are written even if the parts between are absent, and the space
            // comes with the part itself. With nothing given the header comes out as `for (;;)`.
            punct(";");
            if (n->b) {
                space();
                visitExpr(n->b);
            }
            punct(";");
            for (std::size_t i = 0; i < n->list.size(); ++i) {
                write(i ? ", " : " ");
                visitExpr(n->list[i]);
            }
            write(")");
            visitClauseBody(n->d);
            break;
        case NodeKind::ForInStmt:
            if (n->tk0) {
                token(n->tk0);
                space();
            }
            b.nestExpression();
            write("for (");
            visitVarDeclList(n->a);
            // The header may break before `in`, with the loop variable left on the first line and
            // the rest indented by the nesting opened above.
            soloSplit();
            write("in ");
            visitExpr(n->b);
            punct(")");
            b.unnest();
            visitClauseBody(n->d);
            break;
        case NodeKind::WhileStmt:
            b.nestExpression();
            write("while (");
            visitExpr(n->a);
            punct(")");
            b.unnest();
            visitClauseBody(n->d);
            break;
        case NodeKind::DoStmt:
            write("do");
            visitClauseBody(n->d);
            b.nestExpression();
            write(" while (");
            visitExpr(n->a);
            punct(")");
            b.unnest();
            punct(";");
            break;
        case NodeKind::BreakStmt:
            token(n->tk0);
            if (n->tk1) {
                space();
                token(n->tk1);
            }
            punct(";");
            break;
        case NodeKind::EmptyStmt:
            token(n->tk0);
            break;
        case NodeKind::SwitchStmt:
            b.nestExpression();
            token(n->tk0);
            write(" (");
            visitExpr(n->a);
            punct(")");
            b.unnest();
            space();
            token(n->tk1);
            if (n->kids.empty() && n->tk2->comments.empty()) {
                // Even an empty switch puts its closing brace on a line of its own.
                b.hardSplit();
                token(n->tk2);
            } else {
                visitMembers(n->kids, n->tk2);
            }
            break;
        // Writes one `case` or, when there is no expression, the `default` label. `visitMembers`
        // has already started the line and indented the label, so the statements below end up one
        // step deeper.
        case NodeKind::SwitchCase:
            token(n->tk0);
            if (n->a) {
                space();
                visitExpr(n->a);
            }
            punct(":");
            // The statements of a case stand on their own lines, indented; blank lines between them are kept.
            b.indent();
            for (std::size_t i = 0; i < n->kids.size(); ++i) {
                beginLine(n->kids[i]->first, i > 0, false);
                visitStatement(n->kids[i]);
            }
            b.unindent();
            break;
        case NodeKind::LocalFunction:
            visitFunctionDecl(n->a);
            break;
        case NodeKind::TryStmt:
            token(n->tk0);
            space();
            visitBlockStatements(n->d);
            for (Node* c : n->kids) {
                if (c->a) {
                    write(" on ");
                    visitType(c->a);
                }
                // `tk2` tells whether the clause has a `catch` part at all, so `on Foo { ... }` is
                // written without one. The second name inside the parentheses is optional.
                if (c->tk2) {
                    write(" catch (");
                    token(c->tk0);
                    if (c->tk1) {
                        write(", ");
                        token(c->tk1);
                    }
                    write(")");
                }
                space();
                visitBlockStatements(c->d);
            }
            if (n->b) {
                write(" finally ");
                visitBlockStatements(n->b);
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- expressions

void SourceVisitor::visitAssignment(const Token* op, Node* rhs)
{
    // A null operator writes a plain `=`, for nodes that keep no token for it. The split follows
    // the operator, so `=` stays at the end of the line.
    space();
    if (op)
        token(op);
    else
        write("=");
    // Breaking after the operator costs 2 instead of 1 when the right side can open up by itself.
    // This favours `x = [` with the elements below it over moving the whole list to the next line.
    const bool blockLike = isCollection(rhs) || hasBlockBody(rhs);
    soloSplit(blockLike ? 2 : 1);
    // Starts after the split, so moving the whole right side to the next line leaves the span in
    // one piece, while a break inside the value divides it.
    b.startSpan();
    visitExpr(rhs);
    b.endSpan();
}

void SourceVisitor::visitExpr(Node* n)
{
    switch (n->kind) {
        case NodeKind::Identifier:
        case NodeKind::Literal:
            token(n->tk0);
            break;
        case NodeKind::StringLit:
            visitString(n);
            break;
        case NodeKind::Binary:
            visitBinary(n);
            break;
        case NodeKind::Assign:
            b.nestExpression();
            visitExpr(n->a);
            visitAssignment(n->tk0, n->b);
            b.unnest();
            break;
        case NodeKind::Conditional:
            visitConditional(n);
            break;
        case NodeKind::Prefix:
            token(n->tk0);
            // A word such as `await` needs a space before its operand, while `-x` and `!x` must
            // stay tight.
            if (n->tk0->kind == TokenKind::Identifier) space();
            visitExpr(n->a);
            break;
        case NodeKind::IsExpr:
        case NodeKind::AsExpr: {
            // The operator may move to the next line, the operand's own splits nested one level deeper. After
            // a short cast operand that break does not pay, and leaving it out keeps deep chains of casts cheap
            // to lay out.
            constexpr std::uint32_t kShortOperand = 40;
            // The width is taken from the source, from the start of the operand to the operator.
            // In `value as int` the cast word begins 6 characters after the operand, under 40, so
            // a plain space is written. An `is` test may break at any width.
            const bool mayBreak =
                n->kind == NodeKind::IsExpr || n->tk0->offset - beginToken(n->a)->offset >= kShortOperand;
            if (mayBreak) {
                b.startSpan();
                b.nestExpression();
            }
            visitExpr(n->a);
            if (mayBreak)
                soloSplit();
            else
                space();
            token(n->tk0);
            if (n->kind == NodeKind::IsExpr && n->tk1) token(n->tk1);
            space();
            visitType(n->b);
            if (mayBreak) {
                b.unnest();
                b.endSpan();
            }
            break;
        }
        case NodeKind::Paren:
            token(n->tk0);
            b.nestExpression();
            visitExpr(n->a);
            b.unnest();
            token(n->tk1);
            break;
        case NodeKind::Throw:
            write("throw ");
            visitExpr(n->a);
            break;
        case NodeKind::FunctionExpr:
            visitFunctionExpr(n);
            break;
        case NodeKind::ListLit:
        case NodeKind::MapLit:
            visitCollection(n);
            break;
        // The value may move to the line after the colon, and the key's or value's own splits are
        // nested with it. The colon stays with the key.
        case NodeKind::MapEntry:
            b.nestExpression();
            visitExpr(n->a);
            token(n->tk0);
            soloSplit();
            visitExpr(n->b);
            b.unnest();
            break;
        case NodeKind::Spread:
            token(n->tk0);
            visitExpr(n->a);
            break;
        // Offers no break around the condition or before `else`; a long element can still split
        // inside its condition or branches.
        case NodeKind::IfElement:
            token(n->tk0);
            write(" (");
            visitExpr(n->a);
            write(") ");
            visitExpr(n->b);
            if (n->d) {
                space();
                token(n->tk1);
                space();
                visitExpr(n->d);
            }
            break;
        case NodeKind::InstanceCreation:
            b.nestExpression();
            token(n->tk0);
            space();
            visitType(n->a);
            if (n->tk1) {
                token(n->tk1);
                token(n->tk2);
            }
            visitArgs(n->c);
            b.unnest();
            break;
        case NodeKind::NamedArg:
            visitNamedArg(n);
            break;
        case NodeKind::Cascade: {
            // The sections indent two past the target. They may stay on the target's line only when there is one,
            // or when all are calls of the same method; a conditional or binary target always splits them.
            bool inlineAllowed = n->a->kind != NodeKind::Conditional && n->a->kind != NodeKind::Binary;
            if (inlineAllowed && n->kids.size() > 1) {
                for (Node* sec : n->kids) {
                    // The kind is tested first because the name is compared between calls alone.
                    // `a..add(1)..add(2)` may stay on one line, while `a..add(1)..clear()` or a
                    // section that assigns forces every section onto its own line.
                    if (sec->kind != NodeKind::MethodCall || sec->tk1->text != n->kids.front()->tk1->text) {
                        inlineAllowed = false;
                        break;
                    }
                }
            }
            // The target is written before the nesting starts, so its own splits are not indented
            // as if they belonged to the sections.
            visitExpr(n->a);
            b.nestExpression(2);
            Rule* rule = b.makeRule(1);
            rule->hard = !inlineAllowed;
            b.startRule(rule);
            for (Node* sec : n->kids) {
                b.split(false);
                visitSelector(sec);
            }
            b.endRule();
            b.unnest();
            break;
        }
        case NodeKind::PropertyAccess:
        case NodeKind::MethodCall:
        case NodeKind::Index:
        case NodeKind::Call:
        case NodeKind::Postfix:
            visitChain(n);
            break;
        default:
            break;
    }
}

// Writes adjacent literals such as `'a' 'b'` with a split between them. No rule is opened here, so
// those breaks follow the rule the caller has open. Literal text is copied as it stands, without
// any requoting or wrapping.
void SourceVisitor::visitString(Node* n)
{
    for (std::size_t i = 0; i < n->list.size(); ++i) {
        Node* part = n->list[i];
        if (i) b.split(true);
        const Token* t = part->tk0;
        if (!t->comments.empty()) writeComments(t);
        // A token without pieces is a string with nothing to format inside it, and its text goes
        // out whole.
        if (t->pieces.empty()) {
            b.write(t->text);
            continue;
        }
        // Counts interpolations alone, as `kids` has an entry for those and none for the literal
        // pieces between them. Advancing it for every piece would pair expressions with the wrong
        // place.
        std::size_t k = 0;
        for (const StringPiece& piece : t->pieces) {
            if (!piece.isInterpolation) {
                b.write(piece.text);
                continue;
            }
            b.write("${");
            // The expression is formatted like any other, but its splits are held back so that the
            // string does not break over lines in the middle of an interpolation.
            b.preventSplit();
            visitExpr(part->kids[k++]->a);
            b.endPreventSplit();
            b.write("}");
        }
    }
}

void SourceVisitor::visitBinary(Node* n)
{
    const std::string_view op = n->tk0->text;
    // Read and cleared at once, so that it applies to the topmost operator of an arrow body and
    // not to binary expressions inside its operands.
    const bool flat = flatBinary_;
    flatBinary_ = false;
    b.startSpan();
    if (!flat) b.nestExpression();
    b.startRule(b.makeRule());
    // Operands of the same precedence line up under one rule.
    std::vector<Node*> operands;
    std::vector<const Token*> ops;
    // Ranks operators from loosest to tightest; whatever is not listed, such as `*` and `/`, gets
    // 10. The ranks are compared for equality alone, to find the operators that may share one
    // rule.
    auto precedence = [](std::string_view s) {
        if (s == "??") return 0;
        if (s == "||") return 1;
        if (s == "&&") return 2;
        if (s == "==" || s == "!=") return 3;
        if (s == "<" || s == ">" || s == "<=" || s == ">=") return 4;
        if (s == "|") return 5;
        if (s == "^") return 6;
        if (s == "&") return 7;
        if (s == "<<" || s == ">>" || s == ">>>") return 8;
        if (s == "+" || s == "-") return 9;
        return 10;
    };
    const int prec = precedence(op);
    std::vector<Node*> stack;
    Node* cur = n;
    // Follows the left operands while the rank stays the same, then writes them back in source
    // order. For `a - b + c` the stack is `+`, `-` and the walk ends at `a`, so the output is `a`,
    // `- b`, `+ c`. In `a + b * c` the product is a right operand of another rank and gets its own
    // rule.
    while (cur->kind == NodeKind::Binary && precedence(cur->tk0->text) == prec) {
        stack.push_back(cur);
        cur = cur->a;
    }
    visitExpr(cur);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        space();
        token((*it)->tk0);
        // The split comes after the operator, which leaves the operator at the end of the line.
        b.split(true);
        visitExpr((*it)->b);
    }
    b.endRule();
    if (!flat) b.unnest();
    b.endSpan();
}

void SourceVisitor::visitConditional(Node* n)
{
    // The breaks before "?" and ":" share the nesting of the condition, so a condition that splits
    // indents past them.
    b.nestExpression();
    // Both breaks are under this one rule, so `?` and `:` start lines together or not at all.
    b.startRule(b.makeRule());
    visitExpr(n->a);
    b.split(true);
    token(n->tk0);
    space();
    // Each branch is nested one level more than its operator. The level is closed before the next
    // split, which is why `:` lines up with `?` and not with the branch.
    b.nestExpression();
    visitExpr(n->b);
    b.unnest();
    b.split(true);
    token(n->tk1);
    space();
    b.nestExpression();
    visitExpr(n->d);
    b.unnest();
    b.endRule();
    b.unnest();
}

namespace {

// Goes by spelling alone: a name that starts with an uppercase letter is treated as a class. `Foo`
// passes, `foo` and `_Foo` do not. The cast is needed because `isupper` is undefined for negative
// values of `char`.
bool looksLikeStatic(const Node* target)
{
    if (!target) return false;
    if (target->kind == NodeKind::Identifier) return std::isupper(static_cast<unsigned char>(target->tk0->text[0]));
    if (target->kind == NodeKind::PropertyAccess && target->a && target->a->kind == NodeKind::Identifier &&
        target->tk0->text == ".")
        return std::isupper(static_cast<unsigned char>(target->tk1->text[0]));
    return false;
}

// Null ends the flattening in `visitChain`. It is returned for any node that cannot continue a
// chain, and also for a call or access that has no target.
Node* targetOf(Node* n)
{
    switch (n->kind) {
        case NodeKind::PropertyAccess:
        case NodeKind::MethodCall:
        case NodeKind::Index:
        case NodeKind::Call:
        case NodeKind::Postfix:
            return n->a;
        default:
            return nullptr;
    }
}

}  // namespace

// Writes one link of a chain, or one cascade section, without its target; the caller has written
// that already. Going through `visitExpr` instead would flatten and write the whole chain again.
void SourceVisitor::visitSelector(Node* sel)
{
    switch (sel->kind) {
        case NodeKind::PropertyAccess:
            token(sel->tk0);
            token(sel->tk1);
            break;
        case NodeKind::MethodCall:
            token(sel->tk0);
            token(sel->tk1);
            if (sel->b) visitTypeArgs(sel->b);
            visitArgs(sel->c);
            break;
        case NodeKind::Index:
            // Without a target this is a cascade section such as `..[0]`, and the leading operator
            // has to be written first. In a plain chain the bracket follows its target directly.
            if (!sel->a && sel->tk0) token(sel->tk0);
            b.startSpan(2);
            write("[");
            soloSplit(1, false);
            visitExpr(sel->b);
            punct("]");
            b.endSpan();
            break;
        case NodeKind::Call:
            if (sel->b) visitTypeArgs(sel->b);
            visitArgs(sel->c);
            break;
        case NodeKind::Postfix:
            token(sel->tk0);
            break;
        // For a section like `..x = 1` the left side is itself a selector without a target, so it
        // comes back here before the assignment is written.
        case NodeKind::Assign:
            visitSelector(sel->a);
            visitAssignment(sel->tk0, sel->b);
            break;
        default:
            visitExpr(sel);
            break;
    }
}

void SourceVisitor::visitChain(Node* n)
{
    // Flatten "a.b(c).d[e]!" into a target and its selectors.
    std::vector<Node*> sels;
    Node* cur = n;
    // Walks from the outermost node inwards, so the links are collected last to first and then
    // reversed. `a.b(c).d` gives `.d`, `.b(c)` with target `a`, and the reversed list reads
    // `.b(c)`, `.d`.
    while (Node* t = targetOf(cur)) {
        sels.push_back(cur);
        cur = t;
    }
    std::vector<Node*> selectors(sels.rbegin(), sels.rend());
    Node* target = cur;  // innermost: a primary, or a bare call without target
    std::size_t i = 0;
    b.nestExpression();
    // The whole chain prefers one line.
    bool chainSpan = false;
    for (Node* s : selectors) {
        if (s->kind == NodeKind::PropertyAccess || s->kind == NodeKind::MethodCall) chainSpan = true;
    }
    if (chainSpan) b.startSpan();
    // A bare call "foo(x)" or a static-looking call "Foo.bar(x)" stays with its target.
    const bool bare = target->kind == NodeKind::MethodCall;
    // A split inside a parenthesized target splits the chain after it too: the chain's rule is open while
    // the target is written, so the target's rules imply it.
    Rule* chainRule = nullptr;
    if (target->kind == NodeKind::Paren && !selectors.empty() &&
        (selectors[0]->kind == NodeKind::PropertyAccess || selectors[0]->kind == NodeKind::MethodCall)) {
        chainRule = b.makeRule(1);
        b.startRule(chainRule);
    }
    if (!bare)
        visitExpr(target);
    else
        visitSelector(target);
    if (chainRule) b.endRule();
    if (!bare && looksLikeStatic(target) && !selectors.empty() && selectors[0]->kind == NodeKind::MethodCall &&
        selectors[0]->tk0->text == ".") {
        // "Foo.bar(x)" stays together unless the name alone is too long.
        soloSplit(4, false);
        visitSelector(selectors[0]);
        // The first selector is used up, so the search for leading properties below, which
        // requires `i == 0`, is skipped and the remaining selectors follow as ordinary links.
        i = 1;
    }
    // Postfix selectors and index on the target stick to it.
    while (i < selectors.size() && (selectors[i]->kind == NodeKind::Postfix || selectors[i]->kind == NodeKind::Index ||
                                    selectors[i]->kind == NodeKind::Call)) {
        visitSelector(selectors[i]);
        ++i;
    }
    // Leading property accesses on a plain name split like positional arguments: not at all, before one
    // of them, or before each; a split among them forces the calls after them to split too.
    std::vector<std::size_t> propertyStarts;
    // Collects the index at which each leading property starts, plus one end mark. `a.b.c.d()`
    // gives 0, 1, 2: two properties and the call at 2. An index or `!` behind a property stays in
    // that property's stretch, so `a.b[0].c.d()` gives 0, 2, 3.
    if (i == 0 && target->kind == NodeKind::Identifier) {
        std::size_t k = 0;
        while (k < selectors.size() && selectors[k]->kind == NodeKind::PropertyAccess) {
            propertyStarts.push_back(k);
            ++k;
            while (k < selectors.size() &&
                   (selectors[k]->kind == NodeKind::Index ||
                    (selectors[k]->kind == NodeKind::Postfix && selectors[k]->tk0->text == "!")))
                ++k;
        }
        propertyStarts.push_back(k);
    }
    PositionalRule* propertyRule = nullptr;
    // Two entries mean a single property, which needs no shared rule and gets one independent
    // split. With one entry there are no properties and neither branch runs.
    if (propertyStarts.size() == 2) {
        soloSplit(1, false);
        for (; i < propertyStarts[1]; ++i) visitSelector(selectors[i]);
    } else if (propertyStarts.size() > 2) {
        propertyRule = b.make<PositionalRule>(nullptr, 0, 0);
        b.startRule(propertyRule);
        for (std::size_t p = 0; p + 1 < propertyStarts.size(); ++p) {
            propertyRule->beforeArgument(b.split(false));
            for (; i < propertyStarts[p + 1]; ++i) visitSelector(selectors[i]);
        }
        b.endRule();
    }
    if (i < selectors.size()) {
        // For a parenthesized target the rule that was open around it is started a second time
        // here. That ties a split inside the parentheses to the breaks in front of the calls.
        Rule* rule = chainRule ? chainRule : b.makeRule(1);
        if (propertyRule) propertyRule->setNamedRule(rule);
        b.startRule(rule);
        // Unless a call takes a block argument, the arguments of the last call are outside the chain's rule:
        // they may split while the chain stays on one line. A single call straight on a name also ends the
        // chain's span before its arguments.
        bool blockCalls = false;
        std::size_t calls = 0;
        for (std::size_t k = i; k < selectors.size(); ++k) {
            if (selectors[k]->kind != NodeKind::MethodCall) continue;
            ++calls;
            if (hasBlockArgument(selectors[k]->c)) blockCalls = true;
        }
        // Holds for `list.add(x)`: the only entry in `propertyStarts` is the end mark, and there
        // is one call on a plain name. For `a.b.add(x)` there are two entries, and the span runs
        // on over the arguments.
        const bool shortChain = propertyStarts.size() <= 1 && calls == 1 && target->kind == NodeKind::Identifier;
        bool ruleOpen = true;
        for (; i < selectors.size(); ++i) {
            Node* s = selectors[i];
            // Indexes, direct calls and postfix operators get no split in front of them, so they
            // stay attached to the link before.
            if (s->kind == NodeKind::PropertyAccess || s->kind == NodeKind::MethodCall) b.split(false);
            // The last call is written in parts here, so that the rule can end between the name
            // and the arguments. `ruleOpen` and `chainSpan` record what was closed early; without
            // them the code after the loop would end the same rule or span twice.
            if (s->kind == NodeKind::MethodCall && i + 1 == selectors.size() && !blockCalls) {
                token(s->tk0);
                token(s->tk1);
                b.endRule();
                ruleOpen = false;
                if (shortChain && chainSpan) {
                    b.endSpan();
                    chainSpan = false;
                }
                if (s->b) visitTypeArgs(s->b);
                visitArgs(s->c);
                continue;
            }
            visitSelector(s);
        }
        if (ruleOpen) b.endRule();
    }
    if (chainSpan) b.endSpan();
    b.unnest();
}

// Block arguments are those that can open up while the call's parentheses stay on the surrounding
// lines: collections with elements and functions with a block body.
bool SourceVisitor::isBlockArg(Node* n) const { return isCollection(n) || hasBlockBody(n); }

// Looks through named arguments at their values, so `f(children: [a])` counts. Null arguments give
// false.
bool SourceVisitor::hasBlockArgument(Node* args) const
{
    if (!args) return false;
    for (Node* a : args->kids) {
        if (isBlockArg(a->kind == NodeKind::NamedArg ? a->a : a)) return true;
    }
    return false;
}

// A collection gets a plain space after the colon, because it can open up inside: `children: [`
// stays together. Any other value may move to the next line as a whole.
void SourceVisitor::visitNamedArg(Node* n)
{
    b.nestExpression();
    b.startSpan();
    token(n->tk0);
    write(":");
    if (isCollection(n->a))
        space();
    else
        soloSplit();
    visitExpr(n->a);
    b.endSpan();
    b.unnest();
}

// A comma after the last item forces one item per line, whatever the width. The closer's comments
// are written before `endBlock`, inside the block, and `token(close)` then adds the bracket alone.
void SourceVisitor::visitTrailingCommaList(const Token* open, const std::vector<Node*>& items, const Token* close,
                                           bool isParams)
{
    (void)isParams;
    token(open);
    Rule* element = b.makeRule(0);
    element->hard = true;
    b.startRule(b.makeRule());
    b.startBlock(element);
    visitElements(items, close, true);
    writeCloserComments(close);
    b.endBlock(true);
    b.endRule();
    token(close);
}

// Chooses between three layouts: an empty pair of parentheses, one item per line for a trailing
// comma, and otherwise an ordinary list under rules with an optional tail of functions.
void SourceVisitor::visitArgs(Node* args)
{
    if (args->kids.empty()) {
        token(args->tk0);
        token(args->tk1);
        return;
    }
    if (args->flag) {
        visitTrailingCommaList(args->tk0, args->kids, args->tk1, false);
        return;
    }
    // A run of block-bodied functions at the end stays on the line of the arguments before it.
    std::size_t functionsStart = args->kids.size();
    // Counts block-bodied functions back from the end. In `test('x', () { ... })` the index stops
    // at 1: the string goes to `visitArgSublist` and the function is written straight behind it.
    while (functionsStart > 0) {
        Node* a = args->kids[functionsStart - 1];
        if (!hasBlockBody(a->kind == NodeKind::NamedArg ? a->a : a)) break;
        --functionsStart;
    }
    bool allNamed = true;
    for (Node* a : args->kids) {
        if (a->kind != NodeKind::NamedArg) allNamed = false;
    }
    // With no such tail the whole list goes through the rules. So does an all-named list with
    // other arguments ahead of the functions, because its names should then be able to split
    // together.
    if (functionsStart == args->kids.size() || (allNamed && functionsStart > 0)) functionsStart = args->kids.size();

    const bool single = args->kids.size() == 1;
    b.nestExpression();
    // A lone argument gets a second span, which also covers the closing parenthesis. Breaking
    // inside it is thus counted twice.
    if (single) b.startSpan();
    b.startSpan();
    token(args->tk0);
    std::vector<Node*> before(args->kids.begin(), args->kids.begin() + static_cast<long>(functionsStart));
    // The flag makes the sublist end with a comma when functions still follow.
    visitArgSublist(before, functionsStart < args->kids.size());
    for (std::size_t i = functionsStart; i < args->kids.size(); ++i) {
        // No split is offered before a trailing function, just a space, so it starts on the line
        // where the earlier arguments end.
        if (i > 0) space();
        Node* a = args->kids[i];
        if (a->kind == NodeKind::NamedArg) {
            token(a->tk0);
            write(": ");
            visitExpr(a->a);
        } else {
            visitExpr(a);
        }
        if (i + 1 < args->kids.size()) punct(",");
    }
    b.endSpan();
    token(args->tk1);
    if (single) b.endSpan();
    b.unnest();
}

// Lays out the arguments in front of any trailing functions, positional ones under one rule and
// named ones under another. Arguments are grouped by kind, so each group keeps its order and the
// positional group is written first.
void SourceVisitor::visitArgSublist(const std::vector<Node*>& args, bool moreFollow)
{
    if (args.empty()) return;
    std::vector<Node*> positional;
    std::vector<Node*> named;
    for (Node* a : args) (a->kind == NodeKind::NamedArg ? named : positional).push_back(a);
    int leading = 0;
    int trailing = 0;
    while (leading < static_cast<int>(positional.size()) && isBlockArg(positional[leading])) ++leading;
    // If all positional arguments are blocks they are counted as leading alone, or they would be
    // counted twice. `f([1], [2])` gives 2 and 0, `f(a, [1])` gives 0 and 1, and `f([1], a, [2])`
    // gives 1 and 1.
    if (leading == static_cast<int>(positional.size())) {
        trailing = 0;
    } else {
        while (trailing < static_cast<int>(positional.size()) &&
               isBlockArg(positional[positional.size() - 1 - trailing]))
            ++trailing;
    }
    if (!named.empty()) {
        leading = std::min(leading, static_cast<int>(positional.size()));
    }
    bool namedCollections = false;
    for (Node* na : named) {
        if (isBlockArg(na->a)) namedCollections = true;
    }
    // One rule is shared by the block arguments of both groups, so they open up together. It is
    // null when there are none, and the argument rules are then built without it.
    Rule* collectionRule = (leading + trailing > 0 || namedCollections) ? b.makeRule(1) : nullptr;
    PositionalRule* rule = nullptr;
    if (!positional.empty()) {
        rule = b.make<PositionalRule>(leading + trailing > 0 ? collectionRule : nullptr, leading, trailing);
        if (positional.size() == 1) {
            rule->single = true;
            // With one positional argument, splits inside it count for the argument rule when
            // named arguments follow and it is not a block. For `f(g(x))` they do not.
            rule->splitsOnInnerRules = !named.empty() && !isBlockArg(positional[0]);
        }
        const bool innerDefault = rule->splitsOnInnerRules;
        b.startRule(rule);
        const Chunk* before = b.split(false);
        rule->beforeArgument(before);
        for (std::size_t i = 0; i < positional.size(); ++i) {
            Node* a = positional[i];
            // A collection between plain arguments, as in `f(a, [1], b)`, is neither leading nor
            // trailing and is laid out like any other argument, with a rule of its own.
            const bool block = isBlockArg(a) && (static_cast<int>(i) < leading ||
                                                 static_cast<int>(i) >= static_cast<int>(positional.size()) - trailing);
            if (block) {
                // These three settings hold for the visit of this one argument and are undone
                // right after it. A value left behind would tie a later, unrelated collection to
                // this call's rule.
                rule->splitsOnInnerRules = false;
                collectionRule_ = collectionRule;
                b.setNextBlockArgSplit(before);
            }
            visitExpr(a);
            rule->splitsOnInnerRules = innerDefault;
            collectionRule_ = nullptr;
            b.setNextBlockArgSplit(nullptr);
            if (i + 1 < positional.size() || !named.empty() || moreFollow) punct(",");
            if (i + 1 < positional.size()) {
                before = b.split(true);
                rule->beforeArgument(before);
            }
        }
        b.endRule();
    }
    if (!named.empty()) {
        NamedRule* nr = b.make<NamedRule>(collectionRule, namedCollections);
        // Connects the groups, so that the way the positional arguments split can limit the
        // choices for the named ones.
        if (rule) rule->setNamedRule(nr);
        b.startRule(nr);
        const Chunk* before = b.split(!positional.empty());
        nr->beforeArgument(before);
        for (std::size_t i = 0; i < named.size(); ++i) {
            const bool block = isBlockArg(named[i]->a);
            if (block) {
                // Same handover as for positional blocks: the value's inner splits do not count
                // against the named rule while this argument is visited, and the default returns
                // before the next one.
                nr->splitsOnInnerRules = false;
                collectionRule_ = collectionRule;
                b.setNextBlockArgSplit(before);
            }
            visitNamedArg(named[i]);
            nr->splitsOnInnerRules = true;
            collectionRule_ = nullptr;
            b.setNextBlockArgSplit(nullptr);
            if (i + 1 < named.size() || moreFollow) punct(",");
            if (i + 1 < named.size()) {
                before = b.split(true);
                nr->beforeArgument(before);
            }
        }
        b.endRule();
    }
}

void SourceVisitor::visitElements(const std::vector<Node*>& items, const Token* close, bool trailingComma)
{
    // Line comments among the elements suggest a layout by hand: the element lines are kept.
    bool keepLines = hasLineComment(close);
    for (Node* e : items) keepLines = keepLines || hasLineComment(beginToken(e));
    ElementLineRule* lineRule = nullptr;
    if (keepLines) {
        lineRule = b.make<ElementLineRule>();
        b.startRule(lineRule);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i && keepLines) {
            const Token* first = beginToken(items[i]);
            const int lines = linesBeforeToken(first);
            if (lines > 0) {
                // A new source line begins here. The rule of the finished line is ended first, so
                // that this split falls under the enclosing element rule. The elements after it
                // get a new rule and can wrap without affecting the lines before.
                b.endRule();
                b.split(true);
                // With comments in front, `writeComments` works out the blank line from their own
                // newline counts, so the gap is marked here just for a bare element.
                if (first->comments.empty() && lines > 1) b.markDouble();
                // The comments before the line belong to the break, not to the line's own rule.
                writeComments(first);
                lineRule = b.make<ElementLineRule>();
                b.startRule(lineRule);
            } else {
                // This element shared a source line with the one before it, so the break is left
                // to the line's own rule and taken when the line is too long.
                lineRule->beforeElement(b.split(true));
            }
        } else if (i) {
            b.split(true);
        }
        b.nestExpression();
        visitExpr(items[i]);
        b.unnest();
        if (i + 1 < items.size() || trailingComma) punct(",");
    }
    if (keepLines) b.endRule();
}

void SourceVisitor::visitCollection(Node* n)
{
    // Taken and cleared before anything inside is visited: the shared rule is meant for this
    // literal, not for collections among its elements or type arguments.
    Rule* given = collectionRule_;
    collectionRule_ = nullptr;
    // Only the outermost collection of an arrow body adds the 4 columns. The flag is off while the
    // elements are visited, and both exits put it back.
    const int extraIndent = arrowBody_ ? 4 : 0;
    const bool outerArrowBody = arrowBody_;
    arrowBody_ = false;
    if (n->tk0) {
        token(n->tk0);
        space();
    }
    if (n->a) visitTypeArgs(n->a);
    if (n->kids.empty()) {
        token(n->tk1);
        token(n->tk2);
        arrowBody_ = outerArrowBody;
        return;
    }
    // Marks every collection around this one as having a collection with elements inside it. In
    // `[[1], [2]]` the inner lists set the outer entry, so the outer list splits while each inner
    // one may stay on a line. An empty inner literal returns earlier and forces nothing.
    for (std::size_t i = 0; i < collectionSplits_.size(); ++i) collectionSplits_[i] = true;
    collectionSplits_.push_back(false);
    if (given)
        b.startRule(given, false);
    else
        b.startRule(b.makeRule());
    token(n->tk1);
    Rule* element = b.makeRule(0);
    element->hard = true;
    b.startBlock(element, extraIndent);
    visitElements(n->kids, n->tk2, n->flag);
    bool force = writeCloserComments(n->tk2);
    // Read after the elements are visited, when nested collections have had their chance to set
    // it, and removed before the block ends so that the stack matches the nesting again.
    if (collectionSplits_.back()) force = true;
    collectionSplits_.pop_back();
    if (n->flag) force = true;
    b.endBlock(force);
    b.endRule();
    token(n->tk2);
    arrowBody_ = outerArrowBody;
}

// Writes a lambda. The rule handed down by an argument list is taken and cleared first, as in
// `visitCollection`, so that collections in the parameters or body cannot pick it up. It is used
// for a block body with content and dropped for an arrow body or `{}`.
void SourceVisitor::visitFunctionExpr(Node* n)
{
    Rule* given = collectionRule_;
    collectionRule_ = nullptr;
    if (n->b) visitTypeParams(n->b);
    if (n->d->kind == NodeKind::ExprBody) {
        b.nestExpression();
        // Ended inside `visitBody`, as for named functions. It is opened before the parameters, so
        // that a split among them also breaks after the arrow.
        b.startRule(b.makeRule(1));
        visitParams(n->c, true);
        visitBody(n->d, true);
        b.unnest();
        return;
    }
    visitParams(n->c, true);
    for (const Token* m : n->d->mods) {
        space();
        token(m);
    }
    space();
    Node* block = n->d;
    // An empty body without comments is written as `{}` with no rule or block, so it offers no
    // break.
    if (block->kids.empty() && block->tk1->comments.empty()) {
        token(block->tk0);
        token(block->tk1);
        return;
    }
    // A given rule ties this body to the argument list it stands in, so the list can take the
    // opened body into account; elsewhere the function gets a rule of its own.
    b.startRule(given ? given : b.makeRule(), false);
    token(block->tk0);
    b.startBlock(nullptr);
    std::vector<bool> saved;
    // Collections in the statements must not force the collection that holds this function to
    // split. They see an empty stack, and the second swap restores the outer one.
    saved.swap(collectionSplits_);
    // The first statement is not given a line break of its own, since the block supplies the start
    // of its first line; `beginLine` separates the later ones and keeps blank lines between them.
    for (std::size_t i = 0; i < block->kids.size(); ++i) {
        if (i)
            beginLine(block->kids[i]->first, true);
        else
            writeTrailingComments(block->kids[i]->first);
        visitStatement(block->kids[i]);
    }
    writeTrailingComments(block->tk1);
    for (const Comment& c : block->tk1->comments) {
        if (done_.count(&c)) continue;
        done_.insert(&c);
        ++comments_;
        b.hardSplit(c.newlinesBefore >= 2);
        b.write(c.text);
    }
    saved.swap(collectionSplits_);
    b.endBlock(true);
    b.endRule();
    // The brace's comments are already written inside the block, so just its text is left to add.
    // As in `visitMembers`, `next_` is not moved past it.
    b.write("}");
}

}  // namespace dart_format
