#pragma once

#include "token.h"

#include <deque>
#include <memory>
#include <vector>

namespace dart_format {

// Syntax node kinds. The slots of Node that each kind uses are listed beside it.
enum class NodeKind {
    CompilationUnit,    // kids: directives and declarations
    Directive,          // tokens first..last written with single spaces, except around '.' and ','
    Annotation,         // tk0 '@', a: name expression, b: ArgList or null
    ClassDecl,          // tk0 'class', tk1 name, kids: members; a: TypeParams, b: extends type, list: with types,
                        // list2: implements types, mods: leading modifiers
    EnumDecl,           // tk0 'enum', tk1 name, list: constant identifiers (as Identifier nodes)
    FieldDecl,          // a: VarDeclList, mods: modifiers
    VarDeclList,        // mods: keywords (var/final/const/late), a: type or null, kids: VarDecl
    VarDecl,            // tk0 name, tk1 '=' or null, a: initializer
    FunctionDecl,       // a: return type or null, tk0 name, tk1 'get'/'set'/'operator' or null, b: TypeParams,
                        // c: FormalParamList (null for getters), d: body, mods: modifiers
    Constructor,        // mods, tk0 name, tk1 '.' , tk2 second name, c: FormalParamList, kids: initializers,
                        // d: body (Block, ExprBody or EmptyBody)
    FieldInitializer,   // tk0 'this' or null, tk1 name, a: expression
    SuperInitializer,   // tk0 'super'/'this', tk1 '.' , tk2 name, b: ArgList
    AssertInitializer,  // b: ArgList
    FormalParamList,    // kids: params; tk0 '(' ; flag: trailing comma; tk1 optional delimiter '[' or '{', tk2 its
                        // closing bracket; mods: the closing ')'
    FormalParam,        // mods: required/covariant/final..., a: type, tk0 'this'/'super' or null, tk1 name,
                        // b: FormalParamList for function-typed params, tk2 '=' or ':' for defaults, d: default
                        // flag: is optional/named (inside [] or {})
    TypeName,           // tk0 name (prefix.name joined in names), list: type args, flag: nullable, tk1 '?'
    FunctionType,       // a: return type, list: TypeParams?, c: FormalParamList, flag nullable
    TypeParams,         // kids: TypeParam
    TypeParam,          // tk0 name, a: bound
    Block,              // kids: statements, tk0 '{', tk1 '}'
    ExprBody,           // tk0 '=>', a: expression, mods: async keyword
    EmptyBody,          // ';'
    ExprStmt,           // a: expression
    VarStmt,            // a: VarDeclList
    ReturnStmt,         // a: expression or null
    IfStmt,             // a: condition, b: then, d: else or null
    ForStmt,            // a: init (VarDeclList or expression) , b: condition, list: updaters, d: body
    ForInStmt,          // a: loop variable (VarDeclList w/o init or Identifier), b: iterable, d: body, tk0 await
    WhileStmt,          // a: condition, d: body
    DoStmt,             // d: body, a: condition
    BreakStmt,          // tk0 keyword, tk1 label or null
    EmptyStmt,
    LocalFunction,     // a: FunctionDecl
    TryStmt,           // d: body, kids: CatchClause, b: finally block
    SwitchStmt,        // tk0 'switch', a: expression, tk1 '{', tk2 '}', kids: SwitchCase
    SwitchCase,        // tk0 'case'/'default', a: expression or null, kids: statements
    CatchClause,       // a: on type or null, tk0 exception id, tk1 stack id, d: body
    Identifier,        // tk0
    Literal,           // tk0 (number, true, false, null, this, super)
    StringLit,         // list: string tokens (adjacent strings), pieces come from the tokens
    Interpolation,     // a: expression (inside a string)
    ListLit,           // tk0 const, a: type args, kids: elements, flag: trailing comma
    MapLit,            // tk0 const, a: type args, kids: MapEntry or expressions (sets), flag: trailing comma
    MapEntry,          // a: key, b: value
    Spread,            // tk0 '...'/'...?', a: expression
    IfElement,         // a: condition, b: then, d: else
    ForElement,        // like ForStmt/ForInStmt (flag: in-form), d: body element
    Binary,            // a, tk0 operator, b
    Assign,            // a, tk0 operator, b
    Conditional,       // a ? b : d
    Prefix,            // tk0 operator, a
    Postfix,           // a, tk0 operator ('!', '++', '--')
    IsExpr,            // a, tk0 'is', tk1 '!', b: type
    AsExpr,            // a, b: type
    Paren,             // a
    Throw,             // a
    Await,             // a
    FunctionExpr,      // c: FormalParamList, d: body, b: TypeParams
    PropertyAccess,    // a: target (null inside cascades), tk0 '.'/'?.', tk1 name
    MethodCall,        // a: target or null, tk0 '.'/'?.', tk1 name, b: type args, c: ArgList
    Call,              // a: callee expression, b: type args, c: ArgList
    Index,             // a: target, a2 via b: index expression
    InstanceCreation,  // tk0 new/const, a: type, tk1 '.', tk2 name, c: ArgList
    TypeArgs,          // list: types
    ArgList,           // kids: arguments, flag: trailing comma
    NamedArg,          // tk0 name, a: expression
    Cascade,           // a: target, kids: sections (each with a null innermost target); section tk via tk0 ".."/"?.."
    TypeLiteral,       // a: type used as an expression (rare)
};

struct Node {
    NodeKind kind;
    bool flag = false;
    const Token* tk0 = nullptr;
    const Token* tk1 = nullptr;
    const Token* tk2 = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
    std::vector<Node*> kids;
    std::vector<Node*> list;
    std::vector<Node*> list2;
    std::vector<const Token*> mods;
    std::vector<Node*> metadata;
    const Token* first = nullptr;  // first token of the node

    explicit Node(NodeKind k) : kind(k) {}
};

// Owns every node of one parse.
struct NodeArena {
    std::deque<Node> nodes;         // a deque keeps nodes in place without one allocation each
    std::deque<Token> synthesized;  // operators glued from several tokens (">>", ">>>=")
    Node* make(NodeKind k) { return &nodes.emplace_back(k); }
};

}  // namespace dart_format
